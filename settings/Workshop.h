#pragma once

// The workshop's settings in force for the run: the labour rate and the tax, the company
// lines, the words the workshop may rename, the main window's Request.INI settings, the
// expense layout, the link marker and the pick lists. The dialogs and labels show it and
// write it; the calculation, the discounts and every later part read it, never a widget.

#include "common/Prompts.h"
#include "common/Sjis.h"
#include "settings/PickLists.h"
#include "settings/RequestSettings.h"
#include "statement/Calculation.h"
#include "statement/Discounts.h"
#include "statement/StatementRecord.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace torvane {

namespace store {
class Database;
}

class Workshop {
public:
    // ---- labour rate, tax and company (their dialogs)
    int32_t labourRate() const { return labourRate_; }
    int32_t taxPercent() const { return taxPercent_; }
    // Company line n (1..7), in the order of User.INI.
    const sjis::Bytes& companyLine(int n) const { return company_.at(static_cast<size_t>(n - 1)); }
    // A dialog of these values hands over what it shows when it closes, OK or not: a value
    // edited and then cancelled stays in force for the rest of the run (only OK writes its
    // settings file).
    void keepLabourRate(int32_t yenPerHour) { labourRate_ = yenPerHour; }
    void keepTaxPercent(int32_t percent) { taxPercent_ = percent; }
    void keepCompanyLines(const std::array<sjis::Bytes, 7>& lines) { company_ = lines; }
    // The company lines as User.INI holds them, for code without the 自社情報 dialog (the
    // window's dialog reads the file itself and hands over what it shows).
    void readCompanyLines(const std::filesystem::path& dataDirectory, Prompts& prompts);

    // ---- the words the workshop may rename (defaults until their files say otherwise)
    struct Words {
        sjis::Bytes service = sjis::lit("値引き");
        sjis::Bytes specialService = sjis::lit("特別値引き");
        sjis::Bytes taxExempt = sjis::lit("消費税無");
        sjis::Bytes notCalc = sjis::lit("見積り"); // left out of the profit
        // Captions of the statement window; none: the window's own (諸費用, 調整額,
        // コメント).
        std::optional<sjis::Bytes> expense;
        std::optional<sjis::Bytes> regulation;
        std::optional<sjis::Bytes> comment;
    };
    Words words;
    // The comment caption asks for reception numbers in コメント too.
    bool commentIsReception() const;

    // The six words of 名称変更: the menu entry (also the default word in the input box's
    // texts), the file that keeps the word, and whether the box starts with the current word
    // (else empty).
    enum class Word { Adjustment, Expense, Service, SpecialService, TaxExempt, Comment };
    struct RenamableWord {
        Word word;
        const char* entry; // UTF-8
        const char* file;
        bool startsWithCurrent;
    };
    static const std::array<RenamableWord, 6> RenamableWords;
    // The word as the window holds it (the captions with their defaults).
    sjis::Bytes word(Word w) const;
    // A new word, in force at once (an empty one too).
    void setWord(Word w, sjis::Bytes text);

    // ---- Request.INI: input checks, SettleDay, backup mode, the customer field, the
    // optional fields and ReceptionSerial
    RequestSettings request;

    // ---- the expense rows: ExpenseSlotCount slots counted down from 35
    int expenseSlotCount = 0;
    // The expense names of ReExpense in table order; they fix the expense rows (their
    // layout) and title the inspection panel's amount boxes.
    void setExpenseList(std::vector<sjis::Bytes> names);
    // Reads them from ReExpense (a data error is thrown as the store's error).
    void readExpenseList(store::Database& db);
    const std::vector<sjis::Bytes>& expenseList() const { return expenseList_; }
    const statement::ExpenseLayout& expenseLayout() const { return expenseLayout_; }
    // The title of the 諸費用 box: the first expense name when the names title the boxes,
    // else the renamed caption, else 諸費用.
    sjis::Bytes expenseCaption() const;
    // The title of named expense amount box k (1..6); empty when there is no such box.
    sjis::Bytes expenseBoxTitle(int box) const;
    // The caption of the 調整額 total.
    sjis::Bytes adjustmentCaption() const;

    // ---- ReExpSet.INI: 「車検管理表より計算する。」, the inspection's miscellaneous fees
    // spread over the expense names. On without the file; with it, on only when its line
    // is exactly "True".
    bool spreadOverExpenses = true;

    // ---- set while the statement was filled from the inspection ledger and not yet
    // saved or cancelled
    sjis::Bytes linkMarker;

    // ---- ReTransLen.INI: the width a title is padded to in the inspection ledger's note
    int titlePadLength = 0;

    // ---- pick lists
    std::vector<sjis::Bytes> titles;       // ReTitle.INI
    std::vector<sjis::Bytes> staff;        // ReCharge.INI, both staff boxes
    std::vector<sjis::Bytes> expenseNames; // ReExp.INI, the free expense rows
    std::vector<sjis::Bytes> classes{sjis::lit("軽自動車"), sjis::lit("普通自動車")};
    // A list by its kind, as 「ﾘｽﾄ修正」 edits it.
    std::vector<sjis::Bytes>& pickList(settings::PickList list);
    const std::vector<sjis::Bytes>& pickList(settings::PickList list) const;
    // ReSelect.INI: the fields the 個人 tab offers
    std::vector<sjis::Bytes> customerFields{sjis::lit("氏名"), sjis::lit("自動車登録番号")};

    // Reads what the main window reads when it is made: Request.INI, ReTransLen.INI, the
    // renamed words, ReSelect.INI, ReClass.INI and ReExpSet.INI. A file that is absent leaves its
    // default; one that cannot be read is reported and leaves its default too.
    void readAtStart(const std::filesystem::path& dataDirectory, Prompts& prompts);
    // Reads the pick lists of the first idle moment: ReTitle.INI, ReCharge.INI, ReExp.INI.
    void readPickLists(const std::filesystem::path& dataDirectory, Prompts& prompts);

    // What the calculation and the discount check read.
    statement::LiveSettings live() const;
    statement::DiscountCaptions discountCaptions() const;

private:
    int32_t labourRate_ = 0;
    int32_t taxPercent_ = 5;
    std::array<sjis::Bytes, 7> company_{};
    std::vector<sjis::Bytes> expenseList_;
    statement::ExpenseLayout expenseLayout_;
};

} // namespace torvane
