#pragma once

// A data-aware line box: shows one field of the current record and writes what the user
// types, starting an edit on the first change; a value that does not fit the field is
// refused with the data layer's message when the box is left.

#include "common/ui/DataLink.h"

#include <QLineEdit>

#include <optional>
#include <string>

namespace torvane::ui {

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    DBEdit(DataLink& link, std::string field, QWidget* parent = nullptr);

    const std::string& fieldName() const { return field_; }
    DataLink& link() const { return link_; }
    // Binds the box to another field (row paging).
    void setFieldName(std::string field);
    void refresh();

signals:
    // The user left the box (the moment the calculations run).
    void exited();
    void doubleClicked();
    void clicked();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void userEdited(const QString& text);
    bool commitPending();

    DataLink& link_;
    std::string field_;
    int index_ = -1;
    bool pendingInvalid_ = false;
    bool writing_ = false;
    std::optional<store::Value> original_;
};

} // namespace torvane::ui
