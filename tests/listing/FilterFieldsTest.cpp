/*
 * Checks the field names offered for filters against the Request table's schema. Each name must be
 * a field of that table and must be offered only once. opensCalendar must hold exactly for 作成日,
 * 入庫日 and 出庫日, compared byte for byte, and each of these three must be among the offered names.
 */
#include "listing/FilterFields.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace torvane;

TEST(FilterFields, EachIsAStatementFieldAndOfferedOnce) {
    // A name the statements lack would make every filter naming it fail.
    const store::TableDef* request = store::schema::table("Request");
    ASSERT_NE(request, nullptr);
    std::set<std::string_view> offered;
    // For each offered name, this is a linear scan over the Request fields; any one exact match
    // marks the name as known.
    for (std::string_view f : listing::FilterFields) {
        bool known = false;
        for (const auto& def : request->fields)
            known = known || def.name == f;
        EXPECT_TRUE(known) << f;
        // insert reports false for a name already in the set, which catches a name offered twice.
        EXPECT_TRUE(offered.insert(f).second) << f << " twice";
    }
}

TEST(FilterFields, OnlyTheThreeStatementDatesOpenTheCalendar) {
    struct Case {
        const char* field;
        bool calendar;
        const char* why;
    } cases[] = {
        {"作成日", true, "the statement date"},
        {"入庫日", true, "the day in"},
        {"出庫日", true, "the day out"},
        {"初度登録", false, "a date, but typed as the certificate writes it"},
        {"車検期限", false, "not offered by the dialog"},
        {"種別", false, "text"},
        {"入庫日 ", false, "written exactly: a trailing space is another name"},
        {"", false, "no field chosen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listing::opensCalendar(c.field), c.calendar) << c.field << ": " << c.why;
    // Without this loop, a calendar field could pass opensCalendar while never being offered in
    // the dialog.
    for (std::string_view f : {"作成日", "入庫日", "出庫日"}) {
        bool offered = false;
        for (std::string_view g : listing::FilterFields)
            offered = offered || g == f;
        EXPECT_TRUE(offered) << f;
    }
}
