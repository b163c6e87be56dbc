#pragma once

// A data-aware check box over a True/False field.

#include "common/ui/DataLink.h"

#include <QCheckBox>

#include <string>

namespace torvane::ui {

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    DBCheckBox(DataLink& link, std::string field, const QString& caption,
               QWidget* parent = nullptr);
    void refresh();

private:
    DataLink& link_;
    std::string field_;
    int index_ = -1;
};

} // namespace torvane::ui
