#pragma once

#include "common/Sjis.h"

#include <cstdio>
#include <string>
#include <vector>

// Every one-byte sequence, and every byte from 0x80 on followed by every byte (33,024 in
// all): each lead byte with each trail byte, valid codes, codes nobody assigned, and
// bytes that start no character at all.
inline std::vector<torvane::sjis::Bytes> everyShortCp932Sequence() {
    std::vector<torvane::sjis::Bytes> out;
    for (int b = 0; b <= 0xFF; ++b)
        out.emplace_back(1, static_cast<char>(b));
    for (int first = 0x80; first <= 0xFF; ++first)
        for (int second = 0; second <= 0xFF; ++second)
            out.push_back({static_cast<char>(first), static_cast<char>(second)});
    return out;
}

// "ED40" for the bytes ED 40: for messages.
inline std::string hexBytes(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        out += buf;
    }
    return out;
}
