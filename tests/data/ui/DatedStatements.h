#pragma once

// Statements with a 作成日 (and its date key) and a name, for the data commands' tests.

#include "app/FormFixture.h"
#include "store/Table.h"

namespace test {

inline void addDated(Fixture& f, std::initializer_list<std::pair<const char*, const char*>> rows) {
    using namespace torvane;
    f.db = store::Database::open(f.dir / files::Database);
    store::Table t(*f.db, "Request");
    for (const auto& [date, name] : rows) {
        const era::Date d = era::CharToDate(sjis::lit(date));
        t.append();
        t.setText("作成日", sjis::lit(date));
        t.setInteger("項番", d.year * 10000 + d.month * 100 + d.day);
        t.setText("氏名", sjis::lit(name));
        t.setInteger("請求額", 1000);
        t.post();
    }
}

} // namespace test
