/*
 * Implements the run's settings object: it reads the data directory's settings files at start and
 * at the first idle moment, maps the renamable words to their fields and defaults, and derives the
 * expense layout from the ReExpense names. Every reader goes through readOrReport, so an absent or
 * unreadable file leaves its member as it was. setExpenseList changes expenseList_, expenseLayout_
 * and expenseSlotCount together, so live() and the box titles agree.
 */
#include "settings/Workshop.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "input/Cp932Search.h"
#include "store/Table.h"

#include <utility>

namespace torvane {

// The default caption never asks, because only a renamed one is held in words.comment.
bool Workshop::commentIsReception() const {
    // By characters, not bytes: a trail byte and the next lead byte never make a match.
    return words.comment && input::cp932::contains(*words.comment, sjis::lit("受付番号"));
}

statement::LiveSettings Workshop::live() const {
    return {labourRate_, taxPercent_, words.taxExempt, expenseSlotCount};
}

statement::DiscountCaptions Workshop::discountCaptions() const {
    return {words.service, words.specialService};
}

void Workshop::setExpenseList(std::vector<sjis::Bytes> names) {
    expenseList_ = std::move(names);
    // The layout and slot count are derived from the number of names alone; the names themselves
    // only title the boxes.
    expenseLayout_ = statement::expenseLayout(static_cast<int>(expenseList_.size()));
    expenseSlotCount = expenseLayout_.expenseSlotCount;
}

void Workshop::readExpenseList(store::Database& db) {
    std::vector<sjis::Bytes> names;
    store::Table expense(db, "ReExpense");
    for (expense.first(); !expense.eof(); expense.next())
        names.push_back(expense.text("項目名"));
    setExpenseList(std::move(names));
}

sjis::Bytes Workshop::expenseCaption() const {
    // When the layout says the names title the boxes, the first name titles the 諸費用 box and is not
    // used for a numbered box.
    if (expenseLayout_.titleFromFirstName && !expenseList_.empty())
        return expenseList_.front();
    return words.expense.value_or(sjis::lit("諸費用"));
}

// Boxes are numbered from 1 and index the names from the second on: box 1 is expenseList_[1]. at()
// throws std::out_of_range when the layout counts more boxes than there are names after the first.
sjis::Bytes Workshop::expenseBoxTitle(int box) const {
    if (box < 1 || box > expenseLayout_.amountBoxes)
        return {};
    return expenseList_.at(static_cast<size_t>(box));
}

// The flag is false only for 消費税無 and コメント, whose input boxes start empty.
const std::array<Workshop::RenamableWord, 6> Workshop::RenamableWords{{
    {Word::Adjustment, "調整額", files::Regulation, true},
    {Word::Expense, "諸費用", files::ExpenseCaption, true},
    {Word::Service, "値引き", files::Service, true},
    {Word::SpecialService, "特別値引き", files::SpService, true},
    {Word::TaxExempt, "消費税無", files::TaxName, false},
    {Word::Comment, "コメント", files::Comment, false},
}};

sjis::Bytes Workshop::word(Word w) const {
    switch (w) {
    case Word::Adjustment:
        return adjustmentCaption();
    case Word::Expense:
        return words.expense.value_or(sjis::lit("諸費用"));
    case Word::Service:
        return words.service;
    case Word::SpecialService:
        return words.specialService;
    case Word::TaxExempt:
        return words.taxExempt;
    case Word::Comment:
        return words.comment.value_or(sjis::lit("コメント"));
    }
    return {};
}

// An empty text is stored as it is, so an empty caption file gives an empty caption rather than
// the default.
void Workshop::setWord(Word w, sjis::Bytes text) {
    switch (w) {
    case Word::Adjustment:
        words.regulation = std::move(text);
        break;
    case Word::Expense:
        words.expense = std::move(text);
        break;
    case Word::Service:
        words.service = std::move(text);
        break;
    case Word::SpecialService:
        words.specialService = std::move(text);
        break;
    case Word::TaxExempt:
        words.taxExempt = std::move(text);
        break;
    case Word::Comment:
        words.comment = std::move(text);
        break;
    }
}

sjis::Bytes Workshop::adjustmentCaption() const {
    return words.regulation.value_or(sjis::lit("調　整　額"));
}

namespace {

// A settings file of the data directory; one that cannot be read is said and reads as absent.
auto reader(const std::filesystem::path& dir, Prompts& prompts) {
    // Captures dir and prompts by reference, so the lambda must not outlive the caller's
    // arguments; each use here calls it inside the same function.
    return
        [&dir, &prompts](const char* file) { return settings::readOrReport(dir / file, prompts); };
}

} // namespace

void Workshop::readAtStart(const std::filesystem::path& dir, Prompts& prompts) {
    const auto read = reader(dir, prompts);
    // With no Request.INI this is the default RequestSettings: optional fields on and serial 1.
    request = RequestSettings::fromLines(read(files::Request));
    if (auto l = read(files::TransLen))
        titlePadLength = settings::leadingInteger(l->line(1));
    // A caption file replaces the default even with an empty line; the profit word only
    // with a word.
    for (const RenamableWord& w : RenamableWords)
        if (auto l = read(w.file))
            setWord(w.word, l->line(1));
    if (auto l = read(files::NotCalc); l && !l->line(1).empty())
        words.notCalc = l->line(1);
    // A list file replaces the built-in defaults whole.
    if (auto l = read(files::Select))
        customerFields = l->list();
    if (auto l = read(files::Class))
        classes = l->list();
    if (auto l = read(files::ExpSet))
        spreadOverExpenses = settings::flag(l->line(1));
}

std::vector<sjis::Bytes>& Workshop::pickList(settings::PickList list) {
    // Reuses the const switch and casts the result back; *this is non-const at this call.
    return const_cast<std::vector<sjis::Bytes>&>(std::as_const(*this).pickList(list));
}

const std::vector<sjis::Bytes>& Workshop::pickList(settings::PickList list) const {
    switch (list) {
    case settings::PickList::Titles:
        return titles;
    case settings::PickList::Staff:
        return staff;
    case settings::PickList::Classes:
        return classes;
    case settings::PickList::ExpenseNames:
        // ExpenseNames breaks out to the return after the switch, so any value the cases miss also
        // gets expenseNames.
        break;
    }
    return expenseNames;
}

void Workshop::readCompanyLines(const std::filesystem::path& dir, Prompts& prompts) {
    // A file sets all seven lines, file line n into company line n.
    if (auto l = reader(dir, prompts)(files::User))
        for (size_t i = 0; i < company_.size(); ++i)
            company_[i] = l->line(i + 1);
}

void Workshop::readPickLists(const std::filesystem::path& dir, Prompts& prompts) {
    const auto read = reader(dir, prompts);
    // Each list changes only when its file reads; otherwise it keeps what it had.
    if (auto l = read(files::Title))
        titles = l->list();
    if (auto l = read(files::Charge))
        staff = l->list();
    if (auto l = read(files::Exp))
        expenseNames = l->list();
}

} // namespace torvane
