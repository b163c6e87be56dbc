#pragma once

// A data-aware drop-down box: its text is one field of the current record; picking or
// typing writes it.

#include "common/ui/DataLink.h"

#include <QComboBox>

#include <string>

namespace torvane::ui {

class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    DBComboBox(DataLink& link, std::string field, QWidget* parent = nullptr);

    const std::string& fieldName() const { return field_; }
    void setFieldName(std::string field);
    void refresh();

signals:
    void exited();
    void textTyped();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void write(const QString& text);

    DataLink& link_;
    std::string field_;
    int index_ = -1;
    bool updating_ = false;
};

} // namespace torvane::ui
