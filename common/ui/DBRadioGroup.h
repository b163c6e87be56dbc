#pragma once

#include "common/ui/DataLink.h"

#include <QButtonGroup>
#include <QWidget>

#include <string>

namespace torvane::ui {

// A row of radio buttons whose captions are the values the field takes.
class DBRadioGroup : public QWidget {
    Q_OBJECT
public:
    DBRadioGroup(DataLink& link, std::string field, QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    QStringList items() const;
    void refresh();

private:
    DataLink& link_;
    std::string field_;
    int index_ = -1;
    QButtonGroup group_;
};

} // namespace torvane::ui
