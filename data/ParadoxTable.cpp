/*
 * Reads the records of one Paradox table file. The constructor lets pxlib parse the header, checks
 * the block size, record length, header length and record count against the file, and lays out the
 * fields with their byte offsets. forEach then reads the data blocks itself with an ifstream,
 * following each block's link to the next. It decodes every record's fields, using pxlib only to
 * turn typed field bytes into values. Header problems throw ParadoxError from the constructor; a
 * broken block chain or record count throws from forEach.
 */
#include "data/ParadoxTable.h"

// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>

namespace torvane::data {
namespace {

// Every block starts with the number of the next block, of the one before and the size of
// its records past the first one (negative when the block is empty).
constexpr int BlockHeaderSize = 6;

// pxlib's error callback appends every message, joined by "; ", to the string passed as data to
// PX_new3, so the constructor can quote them all.
void collectError(pxdoc_t*, int, const char* message, void* data) {
    auto* errors = static_cast<std::string*>(data);
    if (!errors->empty())
        *errors += "; ";
    *errors += message;
}

pxdoc_t* doc(void* p) {
    return static_cast<pxdoc_t*>(p);
}

// Little-endian 16 bits: bytes 0x03 0x00 give 3.
unsigned le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

std::string shown(const std::filesystem::path& file) {
    return file.filename().string();
}

// Maps pxlib field types to the kinds decode handles; every other type is Unsupported and decodes
// to no value.
ParadoxTable::Kind kindOf(int type) {
    switch (type) {
    case pxfAlpha:
        return ParadoxTable::Kind::Text;
    case pxfShort:
    case pxfLong:
    case pxfAutoInc:
        return ParadoxTable::Kind::Integer;
    case pxfNumber:
    case pxfCurrency:
        return ParadoxTable::Kind::Number;
    case pxfLogical:
        return ParadoxTable::Kind::Logical;
    default:
        return ParadoxTable::Kind::Unsupported;
    }
}

} // namespace

ParadoxTable::ParadoxTable(const std::filesystem::path& file)
    : file_(file) {
    // PX_boot runs once per process, even when tables are opened from several threads.
    static std::once_flag booted;
    std::call_once(booted, [] { PX_boot(); });

    std::error_code ec;
    fileSize_ = std::filesystem::file_size(file, ec);
    if (ec)
        throw ParadoxError(shown(file) + " を開けません（" + ec.message() + "）。");
    // The fixed part of a header is 0x58 bytes; pxlib reads it without asking how long
    // the file is.
    if (fileSize_ < 0x78)
        throw ParadoxError(shown(file) +
                           " はParadoxのテーブルではありません（ファイルが短すぎます）。");

    // errors_ is the callback's data, so pxlib's messages gather there from here on.
    doc_ = PX_new3(collectError, nullptr, nullptr, nullptr, &errors_);
    if (!doc_)
        throw ParadoxError(shown(file) + " を読む準備ができません。");
    // A failed open needs only PX_delete. The destructor does not run when a constructor throws,
    // so doc_ is freed here.
    if (PX_open_file(doc(doc_), file.c_str()) < 0) {
        const std::string why = errors_.empty() ? std::string("ヘッダーが読めません") : errors_;
        PX_delete(doc(doc_));
        doc_ = nullptr;
        throw ParadoxError(shown(file) + " はParadoxのテーブルとして読めません（" + why + "）。");
    }

    const pxhead_t* h = doc(doc_)->px_head;
    records_ = h->px_numrecords;
    recordSize_ = h->px_recordsize;
    headerSize_ = h->px_headersize;
    // px_maxtablesize counts blocks of 1 KiB: 4 gives 4096-byte blocks.
    blockSize_ = h->px_maxtablesize * 0x400;
    fileBlocks_ = h->px_fileblocks;
    firstBlock_ = h->px_firstblock;

    // Every later header check throws through this lambda, which closes and frees the document
    // itself for the same reason.
    const auto damaged = [&](const std::string& why) {
        PX_close(doc(doc_));
        PX_delete(doc(doc_));
        doc_ = nullptr;
        return ParadoxError(shown(file) + " のヘッダーが壊れています（" + why + "）。");
    };
    // This keeps blocks between 1024 and 32768 bytes.
    if (h->px_maxtablesize < 1 || h->px_maxtablesize > 32)
        throw damaged("ブロックの大きさ " + std::to_string(h->px_maxtablesize));
    // A record must fit in a block after the 6-byte block header, or forEach could never read one.
    if (recordSize_ <= 0 || recordSize_ > blockSize_ - BlockHeaderSize)
        throw damaged("レコード長 " + std::to_string(recordSize_));
    if (headerSize_ <= 0 || static_cast<std::uintmax_t>(headerSize_) > fileSize_)
        throw damaged("ヘッダー長 " + std::to_string(headerSize_));
    if (records_ < 0)
        throw damaged("レコード数 " + std::to_string(records_));

    // Offsets follow field order: lengths 10, 4 and 8 give offsets 0, 10 and 14 and a sum of 22,
    // which must equal the record length.
    int offset = 0;
    for (int i = 0; i < h->px_numfields; ++i) {
        const pxfield_t& f = h->px_fields[i];
        const sjis::Bytes raw = f.px_fname ? f.px_fname : "";
        // Names are converted to UTF-8 to match our field names; a name that does not convert
        // keeps its raw bytes.
        Field field{sjis::toUtf8(raw).value_or(raw), kindOf(f.px_ftype), f.px_ftype, f.px_flen,
                    offset};
        offset += f.px_flen;
        fields_.push_back(std::move(field));
    }
    if (offset != recordSize_)
        throw damaged("項目の長さの合計 " + std::to_string(offset) + " がレコード長 " +
                      std::to_string(recordSize_) + " と違います");
}

ParadoxTable::~ParadoxTable() {
    if (doc_) {
        PX_close(doc(doc_));
        PX_delete(doc(doc_));
    }
}

ParadoxTable::Value ParadoxTable::decode(const Field& f, const char* record) const {
    // pxlib's readers take a non-const pointer; the record itself is only read.
    char* data = const_cast<char*>(record + f.offset);
    switch (f.kind) {
    case Kind::Text: {
        // A text ends at its first zero byte or at the field's length; an empty text gives no
        // value.
        const void* end = std::memchr(data, 0, static_cast<size_t>(f.length));
        const size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - data)
                             : static_cast<size_t>(f.length);
        if (n == 0)
            return {};
        return sjis::Bytes(data, n);
    }
    case Kind::Unsupported:
        return {};
    default:
        break;
    }
    // An empty field is all zero bytes (pxlib reads it as the smallest value).
    if (std::all_of(data, data + f.length, [](char c) { return c == 0; }))
        return {};
    switch (f.kind) {
    case Kind::Integer:
        if (f.type == pxfShort) {
            short v = 0;
            // A reader result of zero or less gives no value, like an all-zero field.
            if (PX_get_data_short(doc(doc_), data, f.length, &v) <= 0)
                return {};
            return static_cast<int64_t>(v);
        } else {
            long v = 0;
            if (PX_get_data_long(doc(doc_), data, f.length, &v) <= 0)
                return {};
            return static_cast<int64_t>(v);
        }
    case Kind::Number: {
        double v = 0;
        if (PX_get_data_double(doc(doc_), data, f.length, &v) <= 0)
            return {};
        return v;
    }
    case Kind::Logical: {
        char v = 0;
        if (PX_get_data_byte(doc(doc_), data, f.length, &v) <= 0)
            return {};
        return v != 0;
    }
    default:
        return {};
    }
}

// `row` gets the same vector each time, overwritten for the next record, so anything kept must be
// copied.
void ParadoxTable::forEach(const std::function<void(const std::vector<Value>&)>& row) {
    std::ifstream in(file_, std::ios::binary);
    if (!in)
        throw ParadoxError(shown(file_) + " を開けません。");
    const auto broken = [&](const std::string& why) {
        return ParadoxError(shown(file_) + " が壊れています（" + why + "）。");
    };
    std::vector<char> block(static_cast<size_t>(blockSize_));
    std::vector<Value> values(fields_.size());
    // An empty table starts at block 0 and reads nothing, whatever firstBlock_ says.
    unsigned number = records_ > 0 ? firstBlock_ : 0;
    unsigned visited = 0;
    int read = 0;
    while (number != 0) {
        // visited bounds the walk by the file's block count, so a chain that loops back throws
        // instead of running on. A number past fileBlocks_ throws too.
        if (++visited > fileBlocks_ || number > fileBlocks_)
            throw broken("ブロックのつながりが正しくありません");
        // Blocks are numbered from 1 after the header: with a 2048-byte header and 4096-byte
        // blocks, block 3 starts at 2048 + 2 × 4096 = 10240.
        const std::uintmax_t at =
            static_cast<std::uintmax_t>(headerSize_) +
            static_cast<std::uintmax_t>(number - 1) * static_cast<std::uintmax_t>(blockSize_);
        if (at + BlockHeaderSize > fileSize_)
            throw broken("ファイルが途中で切れています");
        // The last block may be shorter than a full block; only what the file holds is read and
        // checked below.
        const std::uintmax_t available = std::min<std::uintmax_t>(fileSize_ - at, block.size());
        in.seekg(static_cast<std::streamoff>(at));
        in.read(block.data(), static_cast<std::streamsize>(available));
        if (!in)
            throw broken("読めないブロックがあります");
        const auto* head = reinterpret_cast<const unsigned char*>(block.data());
        const unsigned next = le16(head);
        const int added = static_cast<int16_t>(le16(head + 4));
        // The stored size counts the records after the first: 100 with 50-byte records gives 3
        // records, and a negative size gives none.
        const int count = added < 0 ? 0 : added / recordSize_ + 1;
        // The records must lie within the bytes read. A short read means the file ends early; a
        // full block means the size in the block header is wrong.
        if (BlockHeaderSize + static_cast<std::uintmax_t>(count) * recordSize_ > available)
            throw broken(available < block.size() ? "ファイルが途中で切れています"
                                                  : "ブロックのレコード数が正しくありません");
        for (int r = 0; r < count; ++r) {
            const char* record = block.data() + BlockHeaderSize + r * recordSize_;
            for (size_t i = 0; i < fields_.size(); ++i)
                values[i] = decode(fields_[i], record);
            row(values);
            ++read;
        }
        // A next number of 0 ends the chain.
        number = next;
    }
    // This is checked only after every record found has already gone to `row`.
    if (read != records_)
        throw broken("レコード数 " + std::to_string(read) + " がヘッダーの " +
                     std::to_string(records_) + " と違います");
}

} // namespace torvane::data
