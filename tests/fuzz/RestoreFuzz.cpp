// libFuzzer harness of the restore: any bytes as a restore file. The restore may refuse
// the file, but must not crash, hang or read past its end, and a refused file leaves the
// table exactly as it was.
//
// Built only when asked, with clang:
//   CXX=clang++ cmake -S . -B build-fuzz -DTORVANE_FUZZ=ON && cmake --build build-fuzz \
//       --target torvane_restore_fuzz
//   build-fuzz/tests/fuzz/torvane_restore_fuzz -max_total_time=600 -max_len=60000000

#include "data/Restore.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using namespace torvane;

namespace {

struct Fixture {
    std::filesystem::path dir;
    std::unique_ptr<store::Database> db;
    std::unique_ptr<store::Table> list;

    Fixture() {
        dir =
            std::filesystem::temp_directory_path() / ("torvane-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        db = store::Database::open(dir / "zedaviz.sqlite3");
        list = std::make_unique<store::Table>(*db, "Request");
        for (const char* name : {"A", "B", "C"}) {
            list->append();
            list->setText("氏名", name);
            list->post();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture f;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const int before = f.list->recordCount();
    const auto first = data::firstLine(bytes);
    const bool header = data::hasHeader(first, *f.list);
    // Without a header the map is the file's own first line: names that are fields or not.
    try {
        data::restore(*f.list, bytes, first, header, true);
    } catch (const store::StoreError&) {
        if (f.list->recordCount() != before)
            std::abort(); // a refused file changed the table
    }
    // Keep the table small: back to the three statements.
    if (f.list->recordCount() != before) {
        f.db->exec("DELETE FROM \"Request\" WHERE \"ID\" > 3");
        f.list->refresh();
    }
    return 0;
}
