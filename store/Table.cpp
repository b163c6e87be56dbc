/*
 * Gives a record-at-a-time cursor over one SQLite table: rows_ lists the record IDs in the current
 * order, narrowed in memory by filter terms, and pos_ is the current position. Field values of the
 * current record are read lazily into buffer_, from a read-ahead cache when records are walked in
 * sequence. Edits stay in the buffer until post writes the dirty fields in one transaction and
 * puts the record back at its place in the list. Browse, Edit and Insert states govern the calls,
 * and moving or reordering first posts or cancels a pending edit through checkBrowseMode. Walks
 * over many records read a block of IDs per query, and listeners hear of record, field and state
 * changes.
 */
#include "store/Table.h"

#include "common/Numbers.h"
#include "store/StoreError.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace torvane::store {
namespace {

// TEXT comes back as UTF-8 and is converted with sjis::fromUtf8, BLOB holds text that bindValue
// could not turn into UTF-8, and NULL or anything else gives an empty Value.
Value readColumn(sqlite3_stmt* st, int col) {
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
        return Value(static_cast<int64_t>(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(st, col));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        return Value(sjis::fromUtf8(std::string_view(p, sqlite3_column_bytes(st, col))));
    }
    case SQLITE_BLOB: {
        // Text that is not valid CP932 is kept as its raw bytes.
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
        return Value(sjis::Bytes(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, col))));
    }
    default:
        return Value();
    }
}

// Text that converts to UTF-8 is stored as TEXT, the rest as a BLOB of its CP932 bytes, which
// readColumn returns unchanged.
void bindValue(Statement& st, int index, const Value& v) {
    if (v.isNull())
        st.bindNull(index);
    else if (v.isInteger())
        st.bind(index, v.integer());
    else if (v.isReal())
        st.bindDouble(index, v.real());
    else if (auto utf8 = sjis::toUtf8(v.text()))
        st.bindText(index, *utf8);
    else
        st.bindBlob(index, v.text());
}

// Matches substrings of the upper-cased declared type; FLAG is tested first so createSchema's FLAG
// TEXT is not read as Text, and an unknown type is Text.
FieldType typeOf(std::string declared) {
    for (auto& c : declared)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (declared.find("FLAG") != std::string::npos)
        return FieldType::Flag;
    if (declared.find("INT") != std::string::npos)
        return FieldType::Integer;
    if (declared.find("REAL") != std::string::npos || declared.find("FLOA") != std::string::npos ||
        declared.find("DOUB") != std::string::npos)
        return FieldType::Number;
    return FieldType::Text;
}

// A sort key value compared as SQLite's ORDER BY does: nothing first, then numbers by
// value, then text by its UTF-8 bytes, then blobs.
struct KeyPart {
    int rank = 0;
    double number = 0;
    std::string bytes;

    // Integers and reals share rank 1 and compare as doubles, so 2 and 2.0 are equal; text and
    // blob keep their bytes.
    static KeyPart read(sqlite3_stmt* st, int col) {
        KeyPart k;
        switch (sqlite3_column_type(st, col)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            k.rank = 1;
            k.number = sqlite3_column_double(st, col);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            k.rank = sqlite3_column_type(st, col) == SQLITE_TEXT ? 2 : 3;
            k.bytes.assign(static_cast<const char*>(sqlite3_column_blob(st, col)) ?: "",
                           static_cast<size_t>(sqlite3_column_bytes(st, col)));
            break;
        default:
            break;
        }
        return k;
    }

    int compare(const KeyPart& o) const {
        // Ranks decide first: any NULL sorts before any number, any number before any text.
        if (rank != o.rank)
            return rank < o.rank ? -1 : 1;
        if (rank == 1)
            return number < o.number ? -1 : (number > o.number ? 1 : 0);
        const int c = bytes.compare(o.bytes);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
};

} // namespace

// A record's ID with its sort key, for placeAfterPost's binary search.
struct Table::Row {
    std::vector<KeyPart> key;
    int64_t id = 0;
};

Table::Table(Database& db, std::string name)
    : db_(db)
    , name_(std::move(name)) {
    Statement info = db_.prepare("PRAGMA table_info(" + Database::quote(name_) + ")");
    while (info.step()) {
        const auto* col = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2));
        const std::string colName = col ? col : "";
        // ID is the row key kept in rows_, not a field, so field numbers count the other columns
        // from 0.
        if (colName == "ID")
            continue;
        fields_.push_back({colName, typeOf(type ? type : "")});
        fieldIndexes_.emplace(colName, static_cast<int>(fields_.size()) - 1);
    }
    if (fields_.empty())
        throw StoreError("テーブル '" + name_ + "' が見つかりません");
    if (const TableDef* def = schema::table(name_)) {
        orders_ = def->orders;
        coveringColumns_ = def->coveringColumns;
    }
    // A table without orders gets one unnamed order with no columns, so its list is in ID order.
    if (orders_.empty())
        orders_.push_back({"", {}, false});
    buffer_.assign(fields_.size(), std::nullopt);
    dirty_.assign(fields_.size(), false);
    reload({}, false);
}

Table::~Table() = default;

int Table::fieldIndex(std::string_view name) const {
    // A walk asks for the same field at every record.
    if (lastFieldIndex_ >= 0 && name == fields_[static_cast<size_t>(lastFieldIndex_)].name)
        return lastFieldIndex_;
    const auto it = fieldIndexes_.find(name);
    if (it == fieldIndexes_.end())
        return -1;
    lastFieldIndex_ = it->second;
    return it->second;
}

int Table::requireField(std::string_view name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw StoreError::unknownField(std::string(name));
    return i;
}

// ---- order and filter

const OrderDef& Table::order() const {
    // An index_ that matches no order falls back to the first one.
    for (const auto& o : orders_)
        if (o.name == index_)
            return o;
    return orders_.front();
}

// desc is the order's direction, flipped by reverse; ID ends the list as tiebreak. Example: a
// descending order with idAscending gives the columns DESC then ID ascending, and reversed gives
// the columns ascending then ID DESC.
std::string Table::orderBy(bool reverse) const {
    const OrderDef& o = order();
    const bool desc = o.descending != reverse;
    const char* dir = desc ? " DESC" : "";
    std::string sql;
    for (const auto& c : o.columns)
        sql += Database::quote(c) + dir + ", ";
    const bool idDesc = o.idAscending ? reverse : desc;
    return sql + "\"ID\"" + (idDesc ? " DESC" : "");
}

void Table::setIndexName(const std::string& index) {
    if (std::none_of(orders_.begin(), orders_.end(), [&](auto& o) { return o.name == index; }))
        throw StoreError("インデックス '" + index + "' が見つかりません");
    checkBrowseMode();
    // Taken after checkBrowseMode has written any pending edit, so the record is found again by ID
    // in the new order.
    const int64_t id = currentId();
    index_ = index;
    reload(terms_, filtered_);
    if (id != 0)
        moveToId(id);
}

void Table::setFilter(const sjis::Bytes& expression) {
    applyFilter(expression, filtered_);
}

void Table::setFiltered(bool on) {
    applyFilter(filterText_, on);
}

void Table::applyFilter(const sjis::Bytes& expression, bool on) {
    // Every term's field is checked before anything changes, so an unknown field throws and leaves
    // the filter as it was.
    std::vector<FilterTerm> terms = parseFilter(expression);
    for (const auto& t : terms)
        requireField(t.field);
    // Nothing changes for the list when the filter stays off, or stays on as it was.
    if (on == filtered_ && (!on || expression == filterText_)) {
        // The text is kept even when the list stays as it is, so a later setFiltered(true) applies
        // it.
        filterText_ = expression;
        terms_ = std::move(terms);
        return;
    }
    checkBrowseMode();
    filterText_ = expression;
    terms_ = std::move(terms);
    filtered_ = on;
    reload(terms_, filtered_);
}

void Table::refresh() {
    checkBrowseMode();
    const int64_t id = currentId();
    const int oldPos = pos_;
    reload(terms_, filtered_);
    // If the current record is gone, the old position is kept, clamped to the new last record: at
    // position 7 with 5 records left the cursor goes to 4. From position 0 or none, the first
    // record stands.
    if (id == 0 || !moveToId(id)) {
        if (!rows_.empty() && oldPos > 0)
            moveTo(std::min(oldPos, recordCount() - 1));
    }
}

// Reads the IDs in order plus only the columns the terms test, matches each record's text forms
// against every term, and leaves out records that fail any term. Example: terms on A, B and A
// again read columns A and B, and termColumn is 1, 2, 1.
void Table::reload(const std::vector<FilterTerm>& terms, bool filtered) {
    const bool useTerms = filtered && !terms.empty();
    std::vector<int> columns; // distinct fields the terms read
    std::vector<int> termColumn;
    if (useTerms) {
        for (const auto& t : terms) {
            const int f = requireField(t.field);
            auto it = std::find(columns.begin(), columns.end(), f);
            termColumn.push_back(static_cast<int>(it - columns.begin()) + 1);
            if (it == columns.end())
                columns.push_back(f);
        }
    }
    std::string sql = "SELECT \"ID\"";
    for (int f : columns)
        sql += ", " + Database::quote(fields_[static_cast<size_t>(f)].name);
    sql += " FROM " + Database::quote(name_) + " ORDER BY " + orderBy();
    Statement st = db_.prepare(sql);

    rows_.clear();
    // A new listVersion_ drops every read-ahead cache; reloadChanges_ records the change count at
    // which this list matched the table, for readWholeColumn.
    ++listVersion_;
    reloadChanges_ = db_.changeCount();
    std::vector<sjis::Bytes> texts(columns.size());
    while (st.step()) {
        if (useTerms) {
            for (size_t c = 0; c < columns.size(); ++c)
                texts[c] = readColumn(st.get(), static_cast<int>(c) + 1).textForm();
            bool pass = true;
            for (size_t t = 0; t < terms.size() && pass; ++t)
                pass = terms[t].matches(texts[static_cast<size_t>(termColumn[t] - 1)]);
            if (!pass)
                continue;
        }
        rows_.push_back(sqlite3_column_int64(st.get(), 0));
    }
    // Any edit state ends here without being written, which is why callers run checkBrowseMode or
    // cancel before reloading.
    state_ = State::Browse;
    modified_ = false;
    pos_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    clearBuffer();
    notifyState();
    notifyRecord();
}

// ---- position

void Table::moveTo(int position) {
    // No bounds check: callers pass a valid position or -1 for none. The buffer is emptied so the
    // next read fetches the new record.
    pos_ = position;
    clearBuffer();
    notifyRecord();
}

void Table::first() {
    checkBrowseMode();
    moveTo(rows_.empty() ? -1 : 0);
    // bof_ and eof_ are set after moveTo, which leaves them alone; an empty list is both.
    bof_ = true;
    eof_ = rows_.empty();
}

void Table::last() {
    checkBrowseMode();
    // With no records this goes to position -1, and bof_ is true as well.
    moveTo(recordCount() - 1);
    eof_ = true;
    bof_ = rows_.empty();
}

void Table::next() {
    checkBrowseMode();
    // At the last record the cursor does not move and only eof_ is set, so the last record is
    // visited once before a walk sees the end.
    if (pos_ + 1 < recordCount()) {
        moveTo(pos_ + 1);
        bof_ = eof_ = false;
    } else {
        eof_ = true;
    }
}

void Table::prior() {
    checkBrowseMode();
    if (pos_ > 0) {
        moveTo(pos_ - 1);
        bof_ = eof_ = false;
    } else {
        bof_ = true;
    }
}

void Table::setRecNo(int recNo) {
    // recNo counts from 1; a number outside 1 to recordCount is ignored before checkBrowseMode, so
    // a pending edit stays unposted.
    if (recNo < 1 || recNo > recordCount())
        return;
    checkBrowseMode();
    moveTo(recNo - 1);
    bof_ = eof_ = false;
}

bool Table::moveToId(int64_t id) {
    // The first search answers for an ID that is not listed without posting a pending edit.
    const auto it = std::find(rows_.begin(), rows_.end(), id);
    if (it == rows_.end())
        return false;
    checkBrowseMode();
    // The post above may have moved the record within the order.
    const auto again = std::find(rows_.begin(), rows_.end(), id);
    if (again == rows_.end())
        return false;
    moveTo(static_cast<int>(again - rows_.begin()));
    bof_ = eof_ = false;
    return true;
}

int64_t Table::currentId() const {
    // 0 means no record: nothing is current, or the current record is being inserted and has no ID
    // yet.
    if (state_ == State::Insert || !hasCurrent())
        return 0;
    return rows_[static_cast<size_t>(pos_)];
}

// Finds the first record in list order whose field's text form starts with prefix, reading that
// column for the whole table in the current order. When filtered, only listed IDs count, and
// position counts only those. If the list and the query disagree at that position, the record is
// found by ID instead.
bool Table::locatePrefix(std::string_view fieldName, std::string_view prefix) {
    const int f = requireField(fieldName);
    checkBrowseMode();
    Statement st =
        db_.prepare("SELECT \"ID\", " + Database::quote(fields_[static_cast<size_t>(f)].name) +
                    " FROM " + Database::quote(name_) + " ORDER BY " + orderBy());
    std::unordered_set<int64_t> listed;
    if (filtered_ && !terms_.empty())
        listed.insert(rows_.begin(), rows_.end());
    int position = 0;
    while (st.step()) {
        const int64_t id = sqlite3_column_int64(st.get(), 0);
        if (!listed.empty() && !listed.count(id))
            continue;
        if (std::string_view(readColumn(st.get(), 1).textForm()).starts_with(prefix)) {
            if (position >= recordCount() || rows_[static_cast<size_t>(position)] != id)
                return moveToId(id);
            moveTo(position);
            bof_ = eof_ = false;
            return true;
        }
        ++position;
    }
    return false;
}

// ---- fields

void Table::clearBuffer() const {
    // Resetting slot by slot is used only when fewer than a quarter of the fields were read and no
    // whole-row load filled the rest: with 40 fields and 3 read, 12 < 40 resets the 3; otherwise
    // every slot is wiped.
    if (!bufferFull_ && bufferRead_.size() * 4 < buffer_.size()) {
        for (int f : bufferRead_)
            buffer_[static_cast<size_t>(f)].reset();
    } else {
        std::fill(buffer_.begin(), buffer_.end(), std::nullopt);
    }
    bufferRead_.clear();
    bufferFull_ = false;
}

// One prepared statement per field, kept for reuse; a missing record gives an empty Value.
Value Table::fetchField(int64_t id, int field) const {
    auto it = fieldReaders_.find(field);
    if (it == fieldReaders_.end()) {
        it = fieldReaders_
                 .emplace(field,
                          db_.prepare("SELECT " +
                                      Database::quote(fields_[static_cast<size_t>(field)].name) +
                                      " FROM " + Database::quote(name_) + " WHERE \"ID\"=?"))
                 .first;
    }
    Statement& st = it->second;
    st.bind(1, id);
    Value v = st.step() ? readColumn(st.get(), 0) : Value();
    st.reset();
    return v;
}

Value Table::value(int field) const {
    return fieldValue(field);
}

// The reference points into buffer_ and holds until the buffer is cleared, as any move does. With
// no current record it is a static empty Value; an insert's buffer is already full, so its values
// never come from the database.
const Value& Table::fieldValue(int field) const {
    static const Value none;
    if (field < 0 || field >= fieldCount())
        throw StoreError::unknownField(std::to_string(field));
    auto& slot = buffer_[static_cast<size_t>(field)];
    if (slot)
        return *slot;
    const int64_t id = currentId();
    if (id == 0)
        return none;
    Value v;
    // Read-ahead first; a value it cannot serve is fetched on its own.
    if (!readAhead(field, v))
        v = fetchField(id, field);
    slot = std::move(v);
    bufferRead_.push_back(field);
    return *slot;
}

bool Table::readAhead(int field, Value& out) const {
    // A walk reads the same field at every record.
    if (field != lastReadAheadField_) {
        lastReadAhead_ = &readAhead_[field];
        lastReadAheadField_ = field;
    }
    ReadAhead& ra = *lastReadAhead_;
    // A commit through the database or a new list makes the cached values stale, so the entry
    // starts over.
    if (ra.changes != db_.changeCount() || ra.list != listVersion_) {
        ra = ReadAhead{};
        ra.changes = db_.changeCount();
        ra.list = listVersion_;
    }
    const int count = static_cast<int>(ra.values.size());
    if (pos_ >= ra.first && pos_ < ra.first + count) {
        out = ra.values[static_cast<size_t>(pos_ - ra.first)];
        return true;
    }
    // A read is sequential when it follows the last one read or the block just cached; a jump
    // returns false and the caller fetches one value, so random access fills no blocks.
    const bool sequential = pos_ == ra.lastRead + 1 || (count > 0 && pos_ == ra.first + count);
    ra.lastRead = pos_;
    if (!sequential)
        return false;
    // The whole column is tried once per entry; when it stopped short of pos_, blocks take over.
    if (!ra.wholeTried) {
        ra.wholeTried = true;
        if (readWholeColumn(field, ra) && pos_ < static_cast<int>(ra.values.size())) {
            out = ra.values[static_cast<size_t>(pos_)];
            return true;
        }
    }

    // The next records of the list, this field of each, in one query.
    auto it = blockReaders_.find(field);
    if (it == blockReaders_.end()) {
        std::string sql = "SELECT \"ID\", " +
                          Database::quote(fields_[static_cast<size_t>(field)].name) + " FROM " +
                          Database::quote(name_) + " WHERE \"ID\" IN (?";
        for (int i = 1; i < ReadAheadSize; ++i)
            sql += ",?";
        it = blockReaders_.emplace(field, db_.prepare(sql + ")")).first;
    }
    Statement& st = it->second;
    // The block runs from pos_ for ReadAheadSize records or to the end of the list. Rows come back
    // in no set order, so byId matches them to positions, and a record deleted since the list was
    // read stays an empty Value.
    const int end = std::min(recordCount(), pos_ + ReadAheadSize);
    for (int i = 0; i < ReadAheadSize; ++i)
        st.bind(i + 1, pos_ + i < end ? rows_[static_cast<size_t>(pos_ + i)] : -1);
    std::unordered_map<int64_t, Value> byId;
    while (st.step())
        byId.emplace(sqlite3_column_int64(st.get(), 0), readColumn(st.get(), 1));
    st.reset();
    ra.first = pos_;
    ra.values.assign(static_cast<size_t>(end - pos_), Value());
    for (int p = pos_; p < end; ++p) {
        auto found = byId.find(rows_[static_cast<size_t>(p)]);
        if (found != byId.end())
            ra.values[static_cast<size_t>(p - pos_)] = std::move(found->second);
    }
    out = ra.values.front();
    return true;
}

// Reads the field for every listed record in one query, and only when an index can serve it: the
// field is an order or covering column, the order has columns, the list is unfiltered, and there
// are more than 4 × ReadAheadSize records.
bool Table::readWholeColumn(int field, ReadAhead& ra) const {
    const std::string& name = fields_[static_cast<size_t>(field)].name;
    const OrderDef& o = order();
    const bool carried = std::find(coveringColumns_.begin(), coveringColumns_.end(), name) !=
                             coveringColumns_.end() ||
                         std::find(o.columns.begin(), o.columns.end(), name) != o.columns.end();
    // A short or filtered list reads its records in blocks instead of the whole index.
    const bool wholeTable = !filtered_ || terms_.empty();
    if (!carried || o.columns.empty() || !wholeTable || recordCount() <= 4 * ReadAheadSize)
        return false;
    ra.first = 0;
    ra.values.clear();
    ra.values.reserve(rows_.size());
    // Nothing written since the list was read: the query gives the list's records in the
    // list's order, exactly the same query.
    if (db_.changeCount() == reloadChanges_) {
        Statement st = db_.prepare("SELECT " + Database::quote(name) + " FROM " +
                                   Database::quote(name_) + " ORDER BY " + orderBy());
        while (ra.values.size() < rows_.size() && st.step())
            ra.values.push_back(readColumn(st.get(), 0));
        return true;
    }
    // Otherwise the list is still the table in this order, so the two run side by side;
    // should a record have been placed elsewhere, the values stop there and blocks read
    // the rest.
    Statement st = db_.prepare("SELECT \"ID\", " + Database::quote(name) + " FROM " +
                               Database::quote(name_) + " ORDER BY " + orderBy());
    while (ra.values.size() < rows_.size() && st.step()) {
        // The first mismatched ID ends the values; true is still returned, and readAhead reads
        // blocks for positions past them.
        if (sqlite3_column_int64(st.get(), 0) != rows_[ra.values.size()])
            break;
        ra.values.push_back(readColumn(st.get(), 1));
    }
    return true;
}

int64_t Table::integer(std::string_view name) const {
    return fieldValue(requireField(name)).whole();
}

// Reads the column for the whole table in storage order, then lays it out in list order, so entry
// i belongs to position i; a listed record no longer in the table gives empty text.
std::vector<sjis::Bytes> Table::columnTexts(std::string_view fieldName) const {
    const int f = requireField(fieldName);
    Statement st =
        db_.prepare("SELECT \"ID\", " + Database::quote(fields_[static_cast<size_t>(f)].name) +
                    " FROM " + Database::quote(name_));
    std::unordered_map<int64_t, sjis::Bytes> byId;
    byId.reserve(rows_.size());
    while (st.step())
        byId.emplace(sqlite3_column_int64(st.get(), 0), readColumn(st.get(), 1).textForm());
    std::vector<sjis::Bytes> out;
    out.reserve(rows_.size());
    for (int64_t id : rows_) {
        auto it = byId.find(id);
        out.push_back(it != byId.end() ? std::move(it->second) : sjis::Bytes());
    }
    return out;
}

// Uses the primary order whatever index is current, and ignores the filter: gives the field at the
// first and at the last record of the whole table, or nothing for an empty table. For the last
// record every direction is flipped.
std::optional<std::pair<Value, Value>> Table::primaryEnds(std::string_view fieldName) const {
    const int f = requireField(fieldName);
    const OrderDef& primary = orders_.front();
    const auto end = [&](bool last) -> std::optional<Value> {
        const bool desc = primary.descending != last;
        std::string sql = "SELECT " + Database::quote(fields_[static_cast<size_t>(f)].name) +
                          " FROM " + Database::quote(name_) + " ORDER BY ";
        for (const auto& c : primary.columns)
            sql += Database::quote(c) + (desc ? " DESC, " : ", ");
        sql += std::string("\"ID\"") + (desc ? " DESC" : "") + " LIMIT 1";
        Statement st = db_.prepare(sql);
        if (!st.step())
            return std::nullopt;
        return readColumn(st.get(), 0);
    };
    auto first = end(false);
    if (!first)
        return std::nullopt;
    return std::make_pair(*first, *end(true));
}

// Fills only the slots still empty, so edited values survive. SELECT * puts ID in column 0, as
// createSchema makes it, hence f + 1. bufferFull_ makes the next clearBuffer wipe every slot.
void Table::loadCurrent() const {
    const int64_t id = currentId();
    if (id == 0)
        return;
    if (!rowReader_.get())
        rowReader_ = db_.prepare("SELECT * FROM " + Database::quote(name_) + " WHERE \"ID\"=?");
    rowReader_.bind(1, id);
    if (rowReader_.step()) {
        for (int f = 0; f < fieldCount(); ++f)
            if (!buffer_[static_cast<size_t>(f)])
                buffer_[static_cast<size_t>(f)] = readColumn(rowReader_.get(), f + 1);
        bufferFull_ = true;
    }
    rowReader_.reset();
}

// Out of range gives a row of empty Values; the record being edited gives its buffer, edits
// included.
std::vector<Value> Table::readRow(int position) const {
    std::vector<Value> row(fields_.size());
    if (position < 0 || position >= recordCount())
        return row;
    if (position == pos_ && editing()) {
        for (int f = 0; f < fieldCount(); ++f)
            row[static_cast<size_t>(f)] = value(f);
        return row;
    }
    if (!rowReader_.get())
        rowReader_ = db_.prepare("SELECT * FROM " + Database::quote(name_) + " WHERE \"ID\"=?");
    rowReader_.bind(1, rows_[static_cast<size_t>(position)]);
    if (rowReader_.step())
        for (int f = 0; f < fieldCount(); ++f)
            row[static_cast<size_t>(f)] = readColumn(rowReader_.get(), f + 1);
    rowReader_.reset();
    return row;
}

namespace {

// The text form of one column of a result row, as Value::textForm gives it.
void columnText(sqlite3_stmt* st, int col, sjis::Bytes& text) {
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
        numbers::formatInto(static_cast<int64_t>(sqlite3_column_int64(st, col)), text);
        break;
    case SQLITE_FLOAT:
        numbers::formatInto(sqlite3_column_double(st, col), text);
        break;
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        // text still holds the previous record's cell, so it is cleared before appending.
        text.clear();
        sjis::appendFromUtf8(std::string_view(p, sqlite3_column_bytes(st, col)), text);
        break;
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
        text.assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, col)));
        break;
    }
    default:
        text.clear();
    }
}

// Keeps the stored bytes or number without conversion, so StoredValue::appendTo converts only when
// the text is used; NULL becomes empty CP932 bytes.
void columnStored(sqlite3_stmt* st, int col, StoredValue& cell) {
    using Kind = StoredValue::Kind;
    const int type = sqlite3_column_type(st, col);
    switch (type) {
    case SQLITE_INTEGER:
        cell.kind = Kind::Integer;
        cell.integer = sqlite3_column_int64(st, col);
        break;
    case SQLITE_FLOAT:
        cell.kind = Kind::Real;
        cell.real = sqlite3_column_double(st, col);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        cell.kind = type == SQLITE_TEXT ? Kind::Utf8 : Kind::Cp932;
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
        cell.bytes.assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, col)));
        break;
    }
    default:
        cell.kind = Kind::Cp932;
        cell.bytes.clear();
    }
}

void columnValue(sqlite3_stmt* st, int col, Value& value) {
    value = readColumn(st, col);
}

// The edited... functions give the record being edited in the same cell type as the matching
// column reader.
sjis::Bytes editedText(const Value& v) {
    return v.textForm();
}

StoredValue editedStored(const Value& v) {
    StoredValue cell;
    cell.bytes = v.textForm();
    return cell;
}

Value editedValue(const Value& v) {
    return v;
}

} // namespace

// Gives visit each record's cells for fields, from position from and stepping by direction, 1
// forward or -1 back, until visit returns true. Returns that position, or -1 when the list runs
// out.
template <class Cell>
int Table::walkInBlocks(int from, int direction, const std::vector<int>& fields,
                        void (*read)(sqlite3_stmt*, int, Cell&), Cell (*edited)(const Value&),
                        const std::function<bool(int, std::vector<Cell>&)>& visit) const {
    // A block of positions a query: their IDs in one IN list (unused places bound to an
    // ID no record has), the rows back in the order of their IDs and handed on in the
    // walking order. A block of a few fields is 256 records, one of many fields fewer, so
    // that its cells stay in the processor's cache until they are handed on.
    const int perBlock = std::clamp(8192 / std::max(static_cast<int>(fields.size()), 1), 32, 256);
    // perBlock examples: 1 field gives 8192, clamped to 256; 64 fields give 128; 500 fields give
    // 16, raised to 32.
    std::string sql = "SELECT \"ID\"";
    for (int f : fields)
        sql += ", " + Database::quote(fields_.at(static_cast<size_t>(f)).name);
    sql += " FROM " + Database::quote(name_) + " WHERE \"ID\" IN (?";
    for (int i = 1; i < perBlock; ++i)
        sql += ",?";
    Statement st = db_.prepare(sql + ")");
    const int count = recordCount();
    std::vector<std::vector<Cell>> block(perBlock, std::vector<Cell>(fields.size()));
    std::vector<std::pair<int64_t, int>> byId; // ID and place in the block, by ID
    std::vector<bool> found;
    int p = from;
    while (p >= 0 && p < count) {
        // Forward, the block is the next records up to the end; backward, those down to position
        // 0: walking back from 100 with 256 a block takes the 101 positions 100 to 0.
        const int n = direction > 0 ? std::min(perBlock, count - p) : std::min(perBlock, p + 1);
        byId.clear();
        for (int i = 0; i < perBlock; ++i) {
            const int64_t id = i < n ? rows_[static_cast<size_t>(p + i * direction)] : -1;
            st.bind(i + 1, id);
            if (i < n)
                byId.emplace_back(id, i);
        }
        // Sorted by ID so each result row finds its place by binary search.
        std::sort(byId.begin(), byId.end());
        found.assign(static_cast<size_t>(n), false);
        while (st.step()) {
            const int64_t id = sqlite3_column_int64(st.get(), 0);
            const auto it = std::lower_bound(byId.begin(), byId.end(), std::make_pair(id, 0));
            if (it == byId.end() || it->first != id)
                continue;
            auto& cells = block[static_cast<size_t>(it->second)];
            for (size_t c = 0; c < fields.size(); ++c)
                read(st.get(), static_cast<int>(c) + 1, cells[c]);
            found[static_cast<size_t>(it->second)] = true;
        }
        st.reset();
        for (int i = 0; i < n; ++i, p += direction) {
            auto& cells = block[static_cast<size_t>(i)];
            if (p == pos_ && editing()) // the record being edited gives its edited values
                for (size_t c = 0; c < fields.size(); ++c)
                    cells[c] = edited(value(fields[c]));
            else if (!found[static_cast<size_t>(i)]) // deleted since the list was read
                std::fill(cells.begin(), cells.end(), Cell());
            // The block vectors are reused; each result row overwrites every cell of its place, so
            // cells left from the block before are never handed on.
            if (visit(p, cells))
                return p;
        }
    }
    return -1;
}

int Table::walkTexts(int from, int direction, const std::vector<int>& fields,
                     const std::function<bool(int, const std::vector<sjis::Bytes>&)>& visit) const {
    return walkInBlocks<sjis::Bytes>(
        from, direction, fields, columnText, editedText,
        [&](int p, std::vector<sjis::Bytes>& texts) { return visit(p, texts); });
}

// Cp932 bytes are appended as they are; UTF-8 text is converted and numbers formatted only here.
void StoredValue::appendTo(sjis::Bytes& out) const {
    switch (kind) {
    case Kind::Cp932:
        out += bytes;
        break;
    case Kind::Utf8:
        sjis::appendFromUtf8(bytes, out);
        break;
    case Kind::Integer:
        out += numbers::format(integer);
        break;
    case Kind::Real:
        out += numbers::format(real);
        break;
    }
}

// Walks forward from from, clamped to 0; row returns true to stop.
void Table::readTexts(int from, const std::vector<int>& fields,
                      const std::function<bool(std::vector<StoredValue>&)>& row) const {
    walkInBlocks<StoredValue>(std::max(from, 0), 1, fields, columnStored, editedStored,
                              [&](int, std::vector<StoredValue>& texts) { return row(texts); });
}

// One record through the walk, which stops after the first position; out of range leaves one empty
// text per field.
void Table::readTextsAt(int position, const std::vector<int>& fields,
                        std::vector<sjis::Bytes>& out) const {
    out.assign(fields.size(), {});
    if (position < 0 || position >= recordCount())
        return;
    walkTexts(position, 1, fields, [&](int, const std::vector<sjis::Bytes>& texts) {
        out = texts;
        return true;
    });
}

// Visits every record from from to the end of the list; the callback cannot stop it.
void Table::readValues(int from, const std::vector<int>& fields,
                       const std::function<void(std::vector<Value>&)>& row) const {
    walkInBlocks<Value>(std::max(from, 0), 1, fields, columnValue, editedValue,
                        [&](int, std::vector<Value>& values) {
                            row(values);
                            return false;
                        });
}

void Table::readValuesAnyOrder(const std::vector<int>& fields,
                               const std::function<void(std::vector<Value>&)>& row) const {
    // Unfiltered and not editing, the list is the whole table, so one scan in storage order
    // serves; otherwise the list is walked, so filtered-out records are skipped and the edited
    // record gives its edits.
    if (filtered_ || editing()) {
        readValues(0, fields, row);
        return;
    }
    std::string sql = "SELECT ";
    for (size_t i = 0; i < fields.size(); ++i)
        sql += (i ? ", " : "") + Database::quote(fields_.at(static_cast<size_t>(fields[i])).name);
    Statement st = db_.prepare(sql + " FROM " + Database::quote(name_));
    std::vector<Value> values(fields.size());
    while (st.step()) {
        for (size_t c = 0; c < fields.size(); ++c)
            columnValue(st.get(), static_cast<int>(c), values[c]);
        row(values);
    }
}

// Text and Flag keep the bytes as given, and a blank entry is NULL for numeric fields. An integer
// must be whole and within ±9.0e15, below 2^53, up to which doubles hold every whole number.
// Example: '12.5' for an Integer field throws, and '  ' gives NULL.
Value Table::parseForField(int field, std::string_view cp932) const {
    const FieldDef& def = fields_[static_cast<size_t>(field)];
    if (def.type == FieldType::Text || def.type == FieldType::Flag)
        return Value(sjis::Bytes(cp932));
    const auto number = numbers::parseDecimal(cp932);
    const bool blank = cp932.find_first_not_of(" \t") == std::string_view::npos;
    if (blank)
        return Value();
    // The message shows the text as UTF-8, or ? when it does not convert.
    const auto shown = [&] {
        const auto utf8 = sjis::toUtf8(cp932);
        return utf8 ? *utf8 : std::string("?");
    };
    if (def.type == FieldType::Integer) {
        if (!number || *number != std::floor(*number) || std::fabs(*number) > 9.0e15)
            throw StoreError("'" + shown() + "' は有効な整数値ではありません");
        return Value(static_cast<int64_t>(*number));
    }
    if (!number)
        throw StoreError("'" + shown() + "' は有効な数値ではありません");
    return Value(*number);
}

void Table::setValue(int field, Value v) {
    if (!editing())
        throw StoreError("データが編集モードではありません");
    if (field < 0 || field >= fieldCount())
        throw StoreError::unknownField(std::to_string(field));
    // The field is marked dirty so writeRecord writes it, and it joins bufferRead_ so clearBuffer
    // resets it.
    buffer_[static_cast<size_t>(field)] = std::move(v);
    bufferRead_.push_back(field);
    dirty_[static_cast<size_t>(field)] = true;
    modified_ = true;
    notifyField(field);
}

void Table::setText(std::string_view name, std::string_view cp932) {
    const int f = requireField(name);
    setValue(f, parseForField(f, cp932));
}

void Table::setInteger(std::string_view name, int64_t v) {
    const int f = requireField(name);
    const FieldType t = fields_[static_cast<size_t>(f)].type;
    if (t == FieldType::Text || t == FieldType::Flag)
        setValue(f, Value(numbers::format(v)));
    else if (t == FieldType::Number)
        setValue(f, Value(static_cast<double>(v)));
    else
        setValue(f, Value(v));
}

void Table::setNumber(std::string_view name, double v) {
    const int f = requireField(name);
    const FieldType t = fields_[static_cast<size_t>(f)].type;
    if (t == FieldType::Text || t == FieldType::Flag)
        setValue(f, Value(numbers::format(v)));
    else if (t == FieldType::Integer)
        setValue(f, Value(static_cast<int64_t>(numbers::yen(v))));
    else
        setValue(f, Value(v));
}

void Table::setNull(std::string_view name) {
    setValue(requireField(name), Value());
}

// ---- editing

void Table::edit() {
    // Already editing, nothing happens; with no current record an insert starts instead. The
    // buffer is kept, so the values read so far stay.
    if (editing())
        return;
    if (!hasCurrent()) {
        insert();
        return;
    }
    state_ = State::Edit;
    modified_ = false;
    std::fill(dirty_.begin(), dirty_.end(), false);
    notifyState();
}

void Table::append() {
    insert();
}

void Table::insert() {
    // A pending edit is posted or cancelled first. Every slot gets an empty Value and bufferFull_
    // is set, so reads during the insert never reach the database and the next clear wipes all.
    checkBrowseMode();
    state_ = State::Insert;
    modified_ = false;
    std::fill(dirty_.begin(), dirty_.end(), false);
    std::fill(buffer_.begin(), buffer_.end(), Value());
    bufferFull_ = true;
    notifyState();
    notifyRecord();
}

void Table::checkBrowseMode() {
    if (!editing())
        return;
    // Leaves edit or insert state by writing when anything was set, otherwise by dropping the
    // edit.
    if (modified_)
        post();
    else
        cancel();
}

// Writes only the dirty fields. An insert with none uses DEFAULT VALUES; an edit with none writes
// nothing. Values are bound in field order, with the ID last for an UPDATE.
void Table::writeRecord() {
    std::vector<int> changed;
    for (int f = 0; f < fieldCount(); ++f)
        if (dirty_[static_cast<size_t>(f)])
            changed.push_back(f);

    std::string sql;
    if (state_ == State::Insert) {
        if (changed.empty()) {
            sql = "INSERT INTO " + Database::quote(name_) + " DEFAULT VALUES";
        } else {
            std::string cols;
            std::string marks;
            for (int f : changed) {
                cols += (cols.empty() ? "" : ", ") +
                        Database::quote(fields_[static_cast<size_t>(f)].name);
                marks += marks.empty() ? "?" : ", ?";
            }
            sql =
                "INSERT INTO " + Database::quote(name_) + " (" + cols + ") VALUES (" + marks + ")";
        }
    } else {
        if (changed.empty())
            return;
        std::string sets;
        for (int f : changed)
            sets += (sets.empty() ? "" : ", ") +
                    Database::quote(fields_[static_cast<size_t>(f)].name) + "=?";
        sql = "UPDATE " + Database::quote(name_) + " SET " + sets + " WHERE \"ID\"=?";
    }
    Statement st = db_.prepare(sql);
    int i = 1;
    for (int f : changed)
        bindValue(st, i++, *buffer_[static_cast<size_t>(f)]);
    if (state_ == State::Edit)
        st.bind(i, currentId());
    st.step();
}

void Table::post() {
    if (!editing())
        return;
    // beforePost may still set fields. The write and, for an insert, reading the new ID happen in
    // one transaction. The edited record is then taken out of the list, and placeAfterPost puts it
    // back by its key, so an edited key moves it; the filter is not applied again.
    if (beforePost)
        beforePost(*this);
    if (appendRun_ && state_ == State::Insert) {
        postInRun();
        return;
    }
    int64_t id = currentId();
    {
        Database::Transaction tx(db_);
        writeRecord();
        if (state_ == State::Insert)
            id = sqlite3_last_insert_rowid(db_.handle());
        tx.commit();
    }
    const bool wasInsert = state_ == State::Insert;
    state_ = State::Browse;
    modified_ = false;
    std::fill(dirty_.begin(), dirty_.end(), false);
    // An insert has no entry yet; an edited record's entry is removed so it is not listed twice.
    if (!wasInsert && hasCurrent())
        rows_.erase(rows_.begin() + pos_);
    placeAfterPost(id);
    clearBuffer();
    notifyState();
    notifyRecord();
    if (afterPost)
        afterPost(*this);
}

void Table::postInRun() {
    // Every field is written: one that was not set is NULL, as a column without a default
    // would be, so that one statement serves the whole run.
    if (!runInsert_) {
        std::string cols;
        std::string marks;
        for (const FieldDef& f : fields_) {
            cols += (cols.empty() ? "" : ", ") + Database::quote(f.name);
            marks += marks.empty() ? "?" : ", ?";
        }
        runInsert_.emplace(db_.prepare("INSERT INTO " + Database::quote(name_) + " (" + cols +
                                       ") VALUES (" + marks + ")"));
    }
    Statement& st = *runInsert_;
    for (size_t f = 0; f < fields_.size(); ++f)
        bindValue(st, static_cast<int>(f) + 1, dirty_[f] ? *buffer_[f] : Value());
    // In a run no transaction is opened here, the record is not added to rows_ and no listener is
    // told; the list shows the run's records only after a reload.
    st.step();
    st.reset();
    state_ = State::Browse;
    modified_ = false;
    std::fill(dirty_.begin(), dirty_.end(), false);
    clearBuffer();
}

// Posts or cancels any pending edit before the run; the destructor ends the run and drops the
// shared INSERT statement.
Table::AppendRun::AppendRun(Table& t)
    : table_(t) {
    t.checkBrowseMode();
    t.appendRun_ = true;
}

Table::AppendRun::~AppendRun() {
    table_.appendRun_ = false;
    table_.runInsert_.reset();
}

void Table::placeAfterPost(int64_t id) {
    // Binary search of the record's place by its key, asking the database for the keys
    // of the records it passes: a handful of lookups instead of reading the list again.
    const OrderDef& o = order();
    std::string sql = "SELECT ";
    for (const auto& c : o.columns)
        sql += Database::quote(c) + ", ";
    sql += "\"ID\" FROM " + Database::quote(name_) + " WHERE \"ID\"=?";
    Statement st = db_.prepare(sql);
    const int keyCount = static_cast<int>(o.columns.size());
    auto keyOf = [&](int64_t rowId) {
        Row r;
        r.id = rowId;
        st.bind(1, rowId);
        if (st.step())
            for (int c = 0; c < keyCount; ++c)
                r.key.push_back(KeyPart::read(st.get(), c));
        st.reset();
        // A record that cannot be read gets an all-NULL key, which sorts first in an ascending
        // order.
        r.key.resize(static_cast<size_t>(keyCount));
        return r;
    };
    // Matches orderBy without reverse: columns compared in the order's direction, ID as tiebreak,
    // descending only for a descending order without idAscending.
    auto less = [&](const Row& a, const Row& b) {
        for (size_t c = 0; c < a.key.size(); ++c) {
            const int cmp = a.key[c].compare(b.key[c]);
            if (cmp != 0)
                return o.descending ? cmp > 0 : cmp < 0;
        }
        return o.descending && !o.idAscending ? a.id > b.id : a.id < b.id;
    };
    const Row mine = keyOf(id);
    size_t lo = 0;
    size_t hi = rows_.size();
    // Lower bound: lo ends at the first record not before the posted one; 1000 listed records take
    // about 10 key lookups.
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (less(keyOf(rows_[mid]), mine))
            lo = mid + 1;
        else
            hi = mid;
    }
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(lo), id);
    ++listVersion_;
    pos_ = static_cast<int>(lo);
    bof_ = eof_ = false;
}

void Table::cancel() {
    if (!editing())
        return;
    state_ = State::Browse;
    modified_ = false;
    std::fill(dirty_.begin(), dirty_.end(), false);
    // The buffer is cleared, so the next read shows the stored values again; afterCancel runs
    // last.
    clearBuffer();
    notifyState();
    notifyRecord();
    if (afterCancel)
        afterCancel(*this);
}

void Table::remove() {
    // An insert is only cancelled, and an edit in progress is dropped, not written. The position
    // stays, or moves to the new last record: deleting position 2 of 3 leaves position 1.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (!hasCurrent())
        return;
    const int64_t id = currentId();
    {
        Database::Transaction tx(db_);
        Statement st = db_.prepare("DELETE FROM " + Database::quote(name_) + " WHERE \"ID\"=?");
        st.bind(1, id);
        st.step();
        tx.commit();
    }
    state_ = State::Browse;
    modified_ = false;
    rows_.erase(rows_.begin() + pos_);
    ++listVersion_;
    if (pos_ >= recordCount())
        pos_ = recordCount() - 1;
    bof_ = pos_ <= 0;
    eof_ = rows_.empty();
    clearBuffer();
    notifyState();
    notifyRecord();
}

// ---- bulk work

void Table::replaceAll(const std::vector<std::string_view>& fieldNames,
                       const std::vector<std::vector<sjis::Bytes>>& records) {
    std::vector<int> fs;
    std::string cols;
    std::string marks;
    for (std::string_view n : fieldNames) {
        // requireField rejects an unknown name before any SQL is built; columns are quoted by the
        // names given.
        fs.push_back(requireField(n));
        cols += (cols.empty() ? "" : ", ") + Database::quote(n);
        marks += marks.empty() ? "?" : ", ?";
    }
    // Every text is checked before anything is deleted.
    std::vector<std::vector<Value>> rows;
    rows.reserve(records.size());
    for (const auto& r : records) {
        // A record with the wrong number of texts throws before anything is deleted.
        if (r.size() != fs.size())
            throw StoreError("項目の数が合いません");
        auto& row = rows.emplace_back();
        for (size_t i = 0; i < fs.size(); ++i)
            row.push_back(parseForField(fs[i], r[i]));
    }
    // A pending edit is dropped, not written, since the table is about to be replaced.
    if (editing())
        cancel();
    {
        Database::Transaction tx(db_);
        db_.exec("DELETE FROM " + Database::quote(name_));
        Statement st =
            db_.prepare(fs.empty() ? "INSERT INTO " + Database::quote(name_) + " DEFAULT VALUES"
                                   : "INSERT INTO " + Database::quote(name_) + " (" + cols +
                                         ") VALUES (" + marks + ")");
        for (const auto& row : rows) {
            for (size_t i = 0; i < row.size(); ++i)
                bindValue(st, static_cast<int>(i) + 1, row[i]);
            st.step();
            st.reset();
        }
        tx.commit();
    }
    // The current filter and order apply to the new contents, and the position goes back to the
    // first record.
    reload(terms_, filtered_);
}

// ---- notifications

int Table::subscribe(Listener listener) {
    // Returns the key for unsubscribe; nextListener_ only grows, so a key is not handed out twice.
    listeners_[nextListener_] = std::move(listener);
    return nextListener_++;
}

void Table::unsubscribe(int id) {
    listeners_.erase(id);
}

void Table::notifyRecord() {
    if (appendRun_)
        return;
    if (listeners_.empty())
        return;
    // Iterates a copy, so a listener may subscribe or unsubscribe during its call; nothing is sent
    // during an append run.
    for (auto& [id, l] : std::map(listeners_))
        if (l.recordChanged)
            l.recordChanged();
}

void Table::notifyField(int field) {
    if (appendRun_)
        return;
    for (auto& [id, l] : std::map(listeners_))
        if (l.fieldChanged)
            l.fieldChanged(field);
}

void Table::notifyState() {
    if (appendRun_)
        return;
    for (auto& [id, l] : std::map(listeners_))
        if (l.stateChanged)
            l.stateChanged();
}

} // namespace torvane::store
