#pragma once

// "検索": the field searched (検索項目) and the text searched for (検索内容). Made once at start
// (the field list from ReFind.INI, else the default list) and kept for the run, so the
// next search shows the last field and text. OK only; closing the window cancels.

#include "common/EraDate.h"
#include "common/Sjis.h"

#include <QDialog>

#include <filesystem>
#include <functional>

class QComboBox;

namespace torvane {

class Prompts;

class TFindDlg : public QDialog {
    Q_OBJECT
public:
    TFindDlg(const std::filesystem::path& dataDirectory, Prompts& prompts,
             QWidget* parent = nullptr);

    // Shows the dialog; true when it was closed with OK.
    bool ask();
    // Whether the dialog was last closed with OK and 検索内容 holds a text: what 次を検索 and
    // 前を検索 need.
    bool searchReady() const;
    QString field() const;
    QString text() const;

    // The values 検索内容 offers for a field (its caption); none for most fields.
    std::function<QStringList(const QString& field)> choicesOf;
    // The calendar: a date picked from `start`, as era date text, or empty.
    std::function<sjis::Bytes(const era::Date& start)> pickDate;

    QComboBox* FindComboBox;
    QComboBox* FindEdit;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fieldChanged();

    bool lastOk_ = false;
};

} // namespace torvane
