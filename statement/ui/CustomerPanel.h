#pragma once

// The customer and vehicle panel of the statement editor: the customer's boxes down the
// left (ふりがな, 氏名, 郵便番号 with 〒 and 住所変換, 住所, 電話番号, 登録番号, 車名,
// 走行距離, コメント), the vehicle's down the right, and the optional row 受付番号 /
// 車検期限 / 点検日. Tab and Enter go down each column.

#include "common/ui/DataLink.h"

#include <QFrame>

#include <vector>

class QLabel;

namespace torvane {
class TYomiDBMemo;
namespace ui {
class DBEdit;
}
} // namespace torvane

namespace torvane::statement_ui {

class CustomerPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int Height = 160;
    static constexpr int HeightWithOptionalRow = 180;
    static int heightFor(bool optionalRow);

    explicit CustomerPanel(ui::DataLink& link, QWidget* parent = nullptr);

    // The name box, which keeps the reading of what is typed into it.
    TYomiDBMemo* nameBox() const { return nameBox_; }
    // The date boxes of the panel (車検期限, 点検日): the window gives them the calendar.
    const std::vector<ui::DBEdit*>& dateBoxes() const { return dateBoxes_; }
    void showOptionalRow(bool on);
    bool optionalRowShown() const { return !optionalRow_->isHidden(); }
    // The caption of コメント, which the workshop may rename.
    void setCommentCaption(const QString& caption);

signals:
    // A box whose double click calls up the inspection ledger was clicked.
    void ledgerBoxClicked();
    // … and double-clicked: the ledger is called up on the box's field.
    void ledgerBoxDoubleClicked(const QString& field);
    // "〒": the code of the address; "住所変換": the address of the code.
    void postalCodeRequested();
    void addressRequested();

private:
    ui::DataLink& link_;
    TYomiDBMemo* nameBox_ = nullptr;
    QLabel* commentTitle_ = nullptr;
    QWidget* optionalRow_ = nullptr;
    std::vector<ui::DBEdit*> dateBoxes_;
};

} // namespace torvane::statement_ui
