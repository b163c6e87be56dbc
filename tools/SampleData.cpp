/*
 * Builds a complete demo data folder for the workshop program: an item master, expense names, an
 * inspection ledger with its fee tables, a run of repair statements and the settings text files.
 * Statements are drawn from fixed tables of names, towns, car models and items by a seeded
 * Mersenne Twister, so one seed gives the same data with every standard library. Every table is
 * filled through a RowWriter, which learns the table's columns from SQLite and reuses one prepared
 * INSERT per row. Statement amounts are worked out on an unposted Request record held by Amounts
 * and then copied into the row. makeDemoDirectory runs the makers in order on a database under a
 * temporary name and moves it into place only when all of them have finished.
 */
#include "tools/SampleData.h"

#include "common/EraDate.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"
#include "input/PostalImport.h"
#include "statement/Calculation.h"
#include "statement/StatementRecord.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <variant>

namespace torvane::sample {
namespace {

using namespace std::chrono;

// Only the engine is used, never the standard distributions: their results differ between
// libraries, the engine's do not.
class Random {
public:
    // The seed fixes the whole sequence. makeStatements and makeItemMaster each build their own
    // Random, so the draws of one never shift the output of the other.
    explicit Random(unsigned seed)
        : engine_(seed) {}

    // 0 .. n-1
    int below(int n) { return static_cast<int>(engine_() % static_cast<uint32_t>(n)); }
    // lo .. hi
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // true in `percent` cases out of a hundred
    bool chance(int percent) { return below(100) < percent; }
    // The index comes from below(N), which takes a remainder by N, so the array must have at least
    // one element.
    template <typename T, size_t N> const T& pick(const std::array<T, N>& from) {
        return from[static_cast<size_t>(below(static_cast<int>(N)))];
    }
    // The vector must not be empty, because below(0) would take a remainder by zero.
    // makeStatements adds a customer before its first pick, which keeps this rule.
    template <typename T> const T& pick(const std::vector<T>& from) {
        return from[static_cast<size_t>(below(static_cast<int>(from.size())))];
    }

private:
    // The 32-bit engine's raw outputs feed below, which keeps only their remainder. For example,
    // an output of 1000 with n of 40 gives 0.
    std::mt19937 engine_;
};

// ---- people, places and cars

struct Reading {
    // The name as written, copied into 氏名. For a person, newCustomer joins the family and given
    // names with a full-width space.
    const char* written;
    // The reading, copied into ふりがな and joined the same way as written.
    const char* kana;
};

// Each of the 40 family names is picked with the same weight and paired with any given name, so a
// name and its reading always stay matched.
constexpr std::array<Reading, 40> FamilyNames{{
    {"佐藤", "さとう"},     {"鈴木", "すずき"},   {"高橋", "たかはし"}, {"田中", "たなか"},
    {"伊藤", "いとう"},     {"渡辺", "わたなべ"}, {"山本", "やまもと"}, {"中村", "なかむら"},
    {"小林", "こばやし"},   {"加藤", "かとう"},   {"吉田", "よしだ"},   {"山田", "やまだ"},
    {"佐々木", "ささき"},   {"山口", "やまぐち"}, {"松本", "まつもと"}, {"井上", "いのうえ"},
    {"木村", "きむら"},     {"林", "はやし"},     {"斎藤", "さいとう"}, {"清水", "しみず"},
    {"山崎", "やまざき"},   {"森", "もり"},       {"池田", "いけだ"},   {"橋本", "はしもと"},
    {"阿部", "あべ"},       {"石川", "いしかわ"}, {"山下", "やました"}, {"中島", "なかじま"},
    {"石井", "いしい"},     {"小川", "おがわ"},   {"前田", "まえだ"},   {"岡田", "おかだ"},
    {"長谷川", "はせがわ"}, {"藤田", "ふじた"},   {"後藤", "ごとう"},   {"近藤", "こんどう"},
    {"村上", "むらかみ"},   {"遠藤", "えんどう"}, {"青木", "あおき"},   {"坂本", "さかもと"},
}};

constexpr std::array<Reading, 40> GivenNames{{
    {"太郎", "たろう"},   {"一郎", "いちろう"}, {"健太", "けんた"},   {"大輔", "だいすけ"},
    {"翔太", "しょうた"}, {"誠", "まこと"},     {"浩", "ひろし"},     {"隆", "たかし"},
    {"修", "おさむ"},     {"茂", "しげる"},     {"和夫", "かずお"},   {"正人", "まさと"},
    {"拓也", "たくや"},   {"直樹", "なおき"},   {"健一", "けんいち"}, {"秀樹", "ひでき"},
    {"聡", "さとし"},     {"勇気", "ゆうき"},   {"達也", "たつや"},   {"優斗", "ゆうと"},
    {"花子", "はなこ"},   {"恵子", "けいこ"},   {"幸子", "さちこ"},   {"洋子", "ようこ"},
    {"美穂", "みほ"},     {"由美", "ゆみ"},     {"裕子", "ゆうこ"},   {"智子", "ともこ"},
    {"久美子", "くみこ"}, {"真由美", "まゆみ"}, {"明美", "あけみ"},   {"直美", "なおみ"},
    {"陽子", "ようこ"},   {"彩", "あや"},       {"舞", "まい"},       {"愛", "あい"},
    {"美咲", "みさき"},   {"千尋", "ちひろ"},   {"結衣", "ゆい"},     {"麻衣", "まい"},
}};

// Businesses that bring their vans and light trucks.
constexpr std::array<Reading, 6> Companies{{
    {"有限会社　丸山運送", "まるやまうんそう"},
    {"株式会社　大森設備", "おおもりせつび"},
    {"蒲田建材株式会社", "かまたけんざい"},
    {"有限会社　池上電気工事", "いけがみでんきこうじ"},
    {"株式会社　羽田フーズ", "はねだふーず"},
    {"矢口塗装店", "やぐちとそうてん"},
}};

// newCustomer copies postalCode as it stands and appends full-width 丁目, 番 and 号 numbers to
// address.
struct Town {
    const char* postalCode;
    const char* address;
};

// The workshop's neighbourhood: most customers live within a few kilometres.
constexpr std::array<Town, 20> Towns{{
    {"143-0016", "東京都大田区大森北"}, {"143-0015", "東京都大田区大森西"},
    {"143-0023", "東京都大田区山王"},   {"143-0025", "東京都大田区南馬込"},
    {"143-0021", "東京都大田区北馬込"}, {"144-0052", "東京都大田区蒲田"},
    {"144-0051", "東京都大田区西蒲田"}, {"144-0035", "東京都大田区南蒲田"},
    {"144-0033", "東京都大田区東糀谷"}, {"144-0043", "東京都大田区羽田"},
    {"145-0064", "東京都大田区上池台"}, {"145-0071", "東京都大田区田園調布"},
    {"146-0082", "東京都大田区池上"},   {"146-0083", "東京都大田区千鳥"},
    {"146-0085", "東京都大田区久が原"}, {"146-0092", "東京都大田区下丸子"},
    {"146-0093", "東京都大田区矢口"},   {"140-0011", "東京都品川区東大井"},
    {"142-0041", "東京都品川区戸越"},   {"141-0031", "東京都品川区西五反田"},
}};

// Only a private customer gets a building, in 30 percent of cases, followed by a floor digit and a
// room digit as full-width text.
constexpr std::array<const char*, 8> Buildings{{"コーポ池上", "メゾン山王", "グリーンハイツ",
                                                "サンライズ蒲田", "パークサイド大森", "ハイム千鳥",
                                                "ライオンズマンション", "第二石井荘"}};

// Plate offices, weighted towards the workshop's own (品川).
constexpr std::array<const char*, 10> PlateOffices{
    {"品川", "品川", "品川", "品川", "品川", "品川", "世田谷", "練馬", "横浜", "川崎"}};

// Hiragana of private plates; 軽自動車 use their own row.
constexpr std::array<const char*, 31> PrivateKana{
    {"さ", "す", "せ", "そ", "た", "ち", "つ", "て", "と", "な", "に", "ぬ", "ね", "の", "は", "ひ",
     "ふ", "ほ", "ま", "み", "む", "め", "も", "や", "ゆ", "よ", "ら", "り", "る", "れ", "ろ"}};
// Light models take their plate hiragana from this row. All other models take it from PrivateKana.
constexpr std::array<const char*, 10> LightKana{
    {"あ", "い", "う", "え", "か", "き", "く", "け", "こ", "を"}};

// The values double as indices: into ClassNames, into the two-element arrays of Item, and, plus
// one, into the 1 and 2 suffixes that makeItemMaster writes.
enum VehicleClass { Light = 0, Standard = 1 }; // 軽自動車, 普通自動車: classes 1 and 2

// Indexed by VehicleClass; the chosen text is written to 種別 of each statement.
constexpr std::array<const char*, 2> ClassNames{{"軽自動車", "普通自動車"}};

// One model row holds everything newCustomer and makeStatements need for a car: plate class, type,
// frame prefix, engine and the two-year weight tax.
struct CarModel {
    const char* name;
    VehicleClass vehicleClass;
    const char* plateClass; // 分類番号
    const char* type;       // 型式
    const char* frame;      // 車台番号 prefix
    const char* engine;     // 原動機の型式
    // makeStatements adds this to the inspection fees and also writes it on its own to 重量税.
    int weightTax;          // 重量税 for two years
    // newCustomer redraws models whose flag does not match the customer, so vans go mostly to
    // companies and cars mostly to people.
    bool business;          // a van or truck a business would own
};

// Thirty models, each equally likely on a single draw before newCustomer's redraw rule applies.
constexpr std::array<CarModel, 30> CarModels{{
    {"N-BOX", Light, "580", "DBA-JF1", "JF1", "S07A", 6600, false},
    {"N-WGN", Light, "580", "DBA-JH1", "JH1", "S07A", 6600, false},
    {"タント", Light, "580", "DBA-LA600S", "LA600S", "KF", 6600, false},
    {"ムーヴ", Light, "580", "DBA-LA150S", "LA150S", "KF", 6600, false},
    {"ワゴンR", Light, "580", "DBA-MH34S", "MH34S", "R06A", 6600, false},
    {"スペーシア", Light, "581", "DAA-MK53S", "MK53S", "R06A", 6600, false},
    {"ハスラー", Light, "580", "DAA-MR41S", "MR41S", "R06A", 6600, false},
    {"ミラ", Light, "580", "DBA-L275S", "L275S", "KF", 6600, false},
    {"アルト", Light, "580", "DBA-HA36S", "HA36S", "R06A", 6600, false},
    {"デイズ", Light, "581", "DBA-B21W", "B21W", "3B20", 6600, false},
    {"エブリイ", Light, "480", "EBD-DA17V", "DA17V", "R06A", 6600, true},
    {"ハイゼット", Light, "480", "EBD-S321V", "S321V", "KF", 6600, true},
    {"キャリイ", Light, "480", "EBD-DA16T", "DA16T", "R06A", 6600, true},
    {"プリウス", Standard, "530", "DAA-ZVW30", "ZVW30", "2ZR", 24600, false},
    {"アクア", Standard, "500", "DAA-NHP10", "NHP10", "1NZ", 24600, false},
    {"カローラフィールダー", Standard, "500", "DBA-NZE161G", "NZE161", "1NZ", 24600, false},
    {"ヴォクシー", Standard, "530", "DBA-ZRR70G", "ZRR70", "3ZR", 32800, false},
    {"ノア", Standard, "500", "DBA-ZRR80G", "ZRR80", "3ZR", 32800, false},
    {"アルファード", Standard, "330", "DBA-ANH20W", "ANH20", "2AZ", 41000, false},
    {"フィット", Standard, "500", "DBA-GE6", "GE6", "L13A", 24600, false},
    {"フリード", Standard, "500", "DBA-GB3", "GB3", "L15A", 24600, false},
    {"ステップワゴン", Standard, "500", "DBA-RK1", "RK1", "R20A", 32800, false},
    {"セレナ", Standard, "500", "DBA-C26", "C26", "MR20", 32800, false},
    {"ノート", Standard, "500", "DBA-E12", "E12", "HR12", 24600, false},
    {"デミオ", Standard, "500", "DBA-DE3FS", "DE3FS", "ZJ", 16400, false},
    {"CX-5", Standard, "300", "LDA-KE2FW", "KE2FW", "SH", 32800, false},
    {"フォレスター", Standard, "300", "DBA-SJ5", "SJ5", "FB20", 32800, false},
    {"クラウン", Standard, "300", "DBA-GRS200", "GRS200", "4GR", 32800, false},
    {"シエンタ", Standard, "500", "DBA-NCP81G", "NCP81", "1NZ", 24600, false},
    {"ハイエース", Standard, "400", "CBF-TRH200V", "TRH200", "1TR", 24600, true},
}};

// ---- the workshop

constexpr std::array<const char*, 5> Titles{{"車検", "12ヶ月点検", "修理", "一般整備", "見積り"}};
// Out of a hundred statements.
constexpr std::array<int, 5> TitleWeights{{25, 15, 25, 25, 10}};

// Each statement picks one of these two for 受付担当. settingsFiles lists them first in the Charge
// file.
constexpr std::array<const char*, 2> FrontDesk{{"小林", "佐藤"}};
// Each statement picks one of these for 整備担当; they follow the front desk in the Charge file.
constexpr std::array<const char*, 3> Mechanics{{"高橋", "伊藤", "渡辺"}};

// About one statement in five gets one of these comments, picked with equal weight.
constexpr std::array<const char*, 8> Comments{{
    "次回オイル交換　５，０００ｋｍ後",
    "代車貸出（軽）",
    "部品取り寄せのため２日預り",
    "タイヤ溝少なめ、次回交換をおすすめ",
    "ブレーキパッド残量３ｍｍ",
    "お支払いは月末振込",
    "引取・納車あり",
    "バッテリー弱り気味",
}};

// One entry of the item master: a work, a part, or both, with hours and unit price for
// each vehicle class.
struct Item {
    // Copied to 項目名 of the master and, through sjis::lit, to a slot name of a statement.
    const char* name;
    const char* group; // 分類名
    // Hours times ten, indexed by VehicleClass. For example, 25 becomes 2.5 hours. A value of 0
    // means the item carries no labour, and then no hours are written.
    std::array<int, 2> tenthsOfHours;
    // A price of 0 marks pure labour. Quantity and unit price go into a slot only when the price
    // is positive.
    std::array<int, 2> unitPrice;
    // The base quantity per class. For litre items makeStatements moves it by half a unit either
    // way.
    std::array<double, 2> quantity; // when a part is used
    bool litres;                    // bought by the litre: the quantity varies
    // Written unchanged to 在庫数 of the item master.
    int stock;
    // Null when there is none, and then コメント1 is left unset.
    const char* remark;
};

// makeStatements draws the other items from index 2 onwards, so these two entries enter a
// statement only through its title.
constexpr int Inspection24 = 0; // index of the 24-month inspection in items()
constexpr int Inspection12 = 1; // and of the 12-month one

// A function-local static: the vector is built on the first call and shared by all later callers.
// Its order fixes the codes 1, 2, … that makeItemMaster assigns.
const std::vector<Item>& items() {
    static const std::vector<Item> all = {
        {"２４ヶ月定期点検", "点検", {20, 25}, {0, 0}, {0, 0}, false, 0, nullptr},
        {"１２ヶ月定期点検", "点検", {10, 12}, {0, 0}, {0, 0}, false, 0, nullptr},
        {"下回りスチーム洗浄", "点検", {5, 6}, {0, 0}, {0, 0}, false, 0, nullptr},
        {"下回り防錆塗装", "点検", {8, 10}, {2800, 3800}, {1, 1}, false, 6, nullptr},
        {"ヘッドライト光軸調整", "点検", {3, 3}, {0, 0}, {0, 0}, false, 0, nullptr},
        {"排気ガス測定", "点検", {2, 2}, {0, 0}, {0, 0}, false, 0, nullptr},
        {"故障診断（スキャンツール）", "点検", {5, 5}, {0, 0}, {0, 0}, false, 0, nullptr},

        {"エンジンオイル", "消耗品", {0, 0}, {1200, 1200}, {3, 4}, true, 120, "0W-20"},
        {"オイル交換", "消耗品", {2, 3}, {0, 0}, {0, 0}, false, 0, nullptr},
        {"オイルエレメント", "消耗品", {2, 2}, {1500, 1800}, {1, 1}, false, 24, nullptr},
        {"エアクリーナーエレメント", "消耗品", {2, 3}, {2800, 3800}, {1, 1}, false, 8, nullptr},
        {"エアコンフィルター", "消耗品", {3, 3}, {2800, 3500}, {1, 1}, false, 10, nullptr},
        {"ワイパーゴム", "消耗品", {1, 1}, {900, 1200}, {2, 2}, false, 30, nullptr},
        {"ワイパーブレード", "消耗品", {1, 1}, {2200, 2600}, {2, 2}, false, 12, nullptr},
        {"バッテリー", "消耗品", {3, 3}, {9800, 18000}, {1, 1}, false, 6, "廃バッテリー引取"},
        {"スパークプラグ", "消耗品", {5, 8}, {1200, 1600}, {3, 4}, false, 40, nullptr},
        {"ロングライフクーラント", "消耗品", {5, 6}, {800, 800}, {2, 4}, true, 40, nullptr},
        {"ブレーキフルード", "消耗品", {5, 6}, {1600, 1600}, {1, 1}, false, 20, "DOT4"},
        {"ATF", "消耗品", {6, 8}, {1500, 1500}, {3, 4}, true, 60, nullptr},
        {"ウォッシャー液", "消耗品", {0, 0}, {385, 385}, {1, 1}, false, 24, nullptr},

        {"タイミングベルト", "エンジン", {25, 35}, {9800, 14800}, {1, 1}, false, 2, nullptr},
        {"ウォーターポンプ", "エンジン", {18, 25}, {9800, 15000}, {1, 1}, false, 2, nullptr},
        {"ファンベルト", "エンジン", {5, 8}, {2400, 3200}, {1, 1}, false, 8, nullptr},
        {"サーモスタット", "エンジン", {8, 10}, {3800, 4600}, {1, 1}, false, 3, nullptr},
        {"ラジエーターホース", "エンジン", {6, 8}, {2600, 3400}, {1, 1}, false, 4, nullptr},
        {"ラジエーター", "エンジン", {15, 20}, {28000, 42000}, {1, 1}, false, 0, "社外品"},
        {"イグニッションコイル", "エンジン", {3, 5}, {6800, 9800}, {1, 1}, false, 2, nullptr},
        {"エンジンマウント", "エンジン", {12, 18}, {7800, 12000}, {1, 1}, false, 0, nullptr},
        {"O2センサー", "エンジン", {5, 6}, {14000, 22000}, {1, 1}, false, 0, nullptr},
        {"ヘッドカバーパッキン", "エンジン", {10, 15}, {2200, 3600}, {1, 1}, false, 3, nullptr},
        {"スロットルボディ清掃", "エンジン", {5, 6}, {0, 0}, {0, 0}, false, 0, nullptr},

        {"フロントブレーキパッド", "ブレーキ", {8, 10}, {5800, 8800}, {1, 1}, false, 6, nullptr},
        {"リアブレーキシュー", "ブレーキ", {10, 12}, {6400, 8200}, {1, 1}, false, 4, nullptr},
        {"ブレーキローター", "ブレーキ", {6, 8}, {7800, 12000}, {2, 2}, false, 2, nullptr},
        {"キャリパーオーバーホール", "ブレーキ", {12, 16}, {4800, 6200}, {1, 1}, false, 3, nullptr},
        {"ホイールシリンダーキット", "ブレーキ", {8, 10}, {2200, 2800}, {2, 2}, false, 4, nullptr},
        {"パーキングブレーキ調整", "ブレーキ", {3, 3}, {0, 0}, {0, 0}, false, 0, nullptr},
        {"ブレーキ清掃・調整", "ブレーキ", {4, 5}, {0, 0}, {0, 0}, false, 0, nullptr},

        {"タイヤ", "足回り", {0, 0}, {6800, 11800}, {4, 4}, false, 16, "155/65R14・195/65R15"},
        {"タイヤ組替え・バランス", "足回り", {8, 10}, {0, 0}, {0, 0}, false, 0, nullptr},
        {"タイヤローテーション", "足回り", {4, 5}, {0, 0}, {0, 0}, false, 0, nullptr},
        {"ホイールアライメント調整", "足回り", {10, 12}, {0, 0}, {0, 0}, false, 0, nullptr},
        {"ショックアブソーバー", "足回り", {15, 20}, {9800, 16000}, {2, 2}, false, 0, nullptr},
        {"スタビライザーリンク", "足回り", {4, 6}, {3200, 4800}, {1, 1}, false, 2, nullptr},
        {"タイロッドエンドブーツ", "足回り", {6, 8}, {1200, 1600}, {2, 2}, false, 6, nullptr},
        {"ドライブシャフトブーツ", "足回り", {12, 16}, {3800, 4800}, {1, 1}, false, 4, "分割式"},
        {"ハブベアリング", "足回り", {15, 18}, {8800, 12800}, {1, 1}, false, 0, nullptr},
        {"ロアアームブッシュ", "足回り", {15, 20}, {4800, 6800}, {2, 2}, false, 0, nullptr},

        {"ヘッドライトバルブ", "電装", {2, 3}, {1800, 3200}, {1, 1}, false, 10, "H4"},
        {"ブレーキランプ球", "電装", {1, 1}, {385, 385}, {1, 1}, false, 20, nullptr},
        {"ウインカー球", "電装", {1, 1}, {275, 275}, {1, 1}, false, 20, nullptr},
        {"ナンバー灯球", "電装", {1, 1}, {165, 165}, {1, 1}, false, 20, nullptr},
        {"ヒューズ", "電装", {1, 1}, {105, 105}, {1, 1}, false, 50, nullptr},
        {"オルタネーター", "電装", {12, 16}, {28000, 38000}, {1, 1}, false, 0, "リビルト品"},
        {"セルモーター", "電装", {10, 15}, {22000, 32000}, {1, 1}, false, 0, "リビルト品"},
        {"パワーウインドウスイッチ", "電装", {5, 6}, {8800, 12000}, {1, 1}, false, 0, nullptr},

        {"エアコンガス補充", "空調", {5, 6}, {2400, 3200}, {1, 2}, false, 12, "R134a"},
        {"エアコンコンプレッサー", "空調", {25, 30}, {42000, 68000}, {1, 1}, false, 0, nullptr},
        {"エアコン点検", "空調", {5, 5}, {0, 0}, {0, 0}, false, 0, nullptr},

        {"マフラー", "外装", {8, 12}, {18000, 28000}, {1, 1}, false, 0, nullptr},
        {"ドアミラー", "外装", {5, 6}, {12000, 18000}, {1, 1}, false, 0, nullptr},
        {"バンパー脱着", "外装", {8, 10}, {0, 0}, {0, 0}, false, 0, nullptr},
        {"洗車", "外装", {3, 4}, {0, 0}, {0, 0}, false, 0, nullptr},
    };
    // The reference is to the static, so it stays valid for the rest of the program.
    return all;
}

// The names of ReExpense with their amounts for both vehicle classes. Their number fixes
// the expense rows of the editor, and so the item slots a statement can use.
struct ExpenseName {
    // Written to 項目名 of ReExpense.
    const char* name;
    // The amount for the first vehicle class, written to 諸費用1.
    int light;
    // The amount for the second vehicle class, written to 諸費用2.
    int standard;
};
// Three rows. liveSettings passes this count to expenseLayout, and the result fixes how many item
// slots Amounts::usableSlots allows.
constexpr std::array<ExpenseName, 3> ExpenseNames{{
    {"諸費用", 1100, 1100},
    {"検査手数料", 1800, 2200},
    {"代行手数料", 11000, 13200},
}};

// The settings in force the editor would compute the statements with: Rate.INI, Zei.INI,
// no ReTaxName.INI (the editor's own marker) and the expense rows of ExpenseNames.
statement::LiveSettings liveSettings() {
    // Labour rate and tax percent come from the same constants that settingsFiles writes to Rate
    // and Zei, so computed amounts agree with the written settings.
    return {LabourRate, TaxPercent, sjis::lit("消費税無"),
            statement::expenseLayout(static_cast<int>(ExpenseNames.size())).expenseSlotCount};
}

// ---- text helpers (UTF-8: the database's form)

// Full-width digits of a number, as the workshop types them in addresses.
std::string wide(int n) {
    // The number must not be negative: a '-' character would go through the digit formula below.
    std::string out;
    // Each ASCII digit becomes a three-byte UTF-8 sequence: the fixed two-byte lead, then 0x90
    // plus the digit's value. So 12 becomes two such sequences, six bytes in all.
    for (char c : std::to_string(n)) {
        out += "\xEF\xBC";
        out += static_cast<char>(0x90 + (c - '0'));
    }
    return out;
}

std::string utf8(const sjis::Bytes& cp932) {
    // A text that cannot be converted becomes an empty string rather than an error, so it shows up
    // as an empty cell.
    return sjis::toUtf8(cp932).value_or(std::string());
}

std::string eraDate(year_month_day d) {
    // Hands the plain year, month and day numbers of the chrono date to era::dateText, then
    // converts its CP932 text to UTF-8.
    return utf8(era::dateText(static_cast<int>(d.year()), static_cast<int>(unsigned(d.month())),
                              static_cast<int>(unsigned(d.day()))));
}

// "平成２２年０４月": the year and month of a first registration.
std::string eraMonth(year_month_day d) {
    // The cut below assumes the text ends in two day digits and 日, each three bytes in UTF-8, as
    // the example above shows.
    const std::string full = eraDate(d);
    return full.substr(0, full.size() - 3 * 3); // without "dd日"
}

std::string twoDigits(int n) {
    // Pads to two digits: 5 gives "05" and 34 stays "34". plateSerial relies on this, so 1005
    // prints as "10-05" and not "10-5".
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The number on a plate: "12-34", "・123", "・・12" or "・・・8".
std::string plateSerial(int n) {
    // Four-digit numbers split into hundreds and the last two digits: 5678 gives "56-78". Shorter
    // numbers are padded with leading dots to four places instead: 45 gives "・・45".
    if (n >= 1000)
        return std::to_string(n / 100) + "-" + twoDigits(n % 100);
    std::string dots = n >= 100 ? "・" : n >= 10 ? "・・" : "・・・";
    return dots + std::to_string(n);
}

// Year Y, month M and day D give Y*10000 + M*100 + D. So keys of later days are always larger, and
// statements written on the same day share one key.
int keyOf(year_month_day d) {
    return static_cast<int>(d.year()) * 10000 + static_cast<int>(unsigned(d.month())) * 100 +
           static_cast<int>(unsigned(d.day()));
}

// ---- customers

struct Customer {
    std::string name;
    std::string kana;
    std::string postalCode;
    std::string address;
    std::string phone;
    // An index into CarModels, not the model itself.
    int model = 0;
    std::string plate;
    std::string frameNumber;
    // Always on day 1 of a month, since only year and month are shown for a first registration.
    year_month_day firstRegistered;
    // Drives the mileage written in each statement for this customer, so a regular's readings grow
    // with the car's age.
    int kilometresPerYear = 0;
};

// firstVisit is the creation day of the statement that introduces the customer. Registration is
// dated back from it, so the car is never newer than the visit.
Customer newCustomer(Random& r, year_month_day firstVisit) {
    Customer c;
    // About one customer in twenty is a company. A company takes its name and reading as a whole,
    // gets no building line and always has a landline.
    const bool company = r.chance(5);
    if (company) {
        const Reading& co = r.pick(Companies);
        c.name = co.written;
        c.kana = co.kana;
    } else {
        const Reading& family = r.pick(FamilyNames);
        const Reading& given = r.pick(GivenNames);
        c.name = std::string(family.written) + "　" + given.written;
        c.kana = std::string(family.kana) + "　" + given.kana;
    }
    const Town& town = r.pick(Towns);
    c.postalCode = town.postalCode;
    // Block 1–6, lot 1–30 and house 1–25, each in full-width digits through wide.
    c.address = std::string(town.address) + wide(r.between(1, 6)) + "丁目" +
                wide(r.between(1, 30)) + "番" + wide(r.between(1, 25)) + "号";
    // A private customer lives in a building three times in ten.
    if (!company && r.chance(30))
        c.address += std::string("　") + r.pick(Buildings) + wide(r.between(1, 4)) +
                     wide(r.between(1, 8)) + "号室";
    // Companies always get a 03 landline. A person gets one 45 percent of the time, and otherwise
    // a mobile number that starts 090 in 60 percent of those cases.
    if (company || r.chance(45))
        c.phone = "03-" + std::to_string(r.between(3730, 3779)) + "-" +
                  std::to_string(r.between(1000, 9999));
    else
        c.phone = std::string(r.chance(60) ? "090-" : "080-") +
                  std::to_string(r.between(1000, 9999)) + "-" +
                  std::to_string(r.between(1000, 9999));

    // A model whose business flag does not match the customer is kept only with 15 percent chance
    // on each roll, else drawn again. So mismatches stay possible but rare.
    do {
        c.model = r.below(static_cast<int>(CarModels.size()));
    } while (CarModels[static_cast<size_t>(c.model)].business != company && r.chance(85));
    const CarModel& car = CarModels[static_cast<size_t>(c.model)];
    const bool light = car.vehicleClass == Light;
    // Office, class number, kana and serial, separated by single spaces. 80 percent of serials
    // have four digits, and the rest go through plateSerial's dotted form.
    c.plate = std::string(r.pick(PlateOffices)) + " " + car.plateClass + " " +
              (light ? r.pick(LightKana) : r.pick(PrivateKana)) + " " +
              plateSerial(r.chance(80) ? r.between(1000, 9999) : r.between(1, 999));
    // The frame prefix of the model plus a seven-digit number.
    c.frameNumber = std::string(car.frame) + "-" + std::to_string(r.between(1000000, 9999999));
    // Bought new or second-hand a few years before the first visit.
    const auto registered = sys_days(firstVisit) - days(r.between(30, 365 * 9));
    const year_month_day reg(registered);
    // Only year and month are kept, pinned to day 1, so eraMonth has a valid date to print.
    c.firstRegistered = year_month_day(reg.year(), reg.month(), day(1));
    // Between 3,000 and 15,000 km a year.
    c.kilometresPerYear = r.between(3000, 15000);
    return c;
}

// ---- statements

using Cell = std::variant<std::monostate, int64_t, double, std::string>;

// The columns of a table and a row of values for them, bound to one prepared INSERT.
class RowWriter {
public:
    RowWriter(store::Database& db, const std::string& table) {
        store::Statement info =
            db.prepare("PRAGMA table_info(" + store::Database::quote(table) + ")");
        std::string columns;
        std::string marks;
        while (info.step()) {
            // A null name becomes an empty string.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
            const std::string name = p ? p : "";
            if (name == "ID")
                continue;
            index_.emplace(name, static_cast<int>(cells_.size()));
            cells_.emplace_back();
            columns += (columns.empty() ? "" : ", ") + store::Database::quote(name);
            marks += marks.empty() ? "?" : ", ?";
        }
        // Prepared once and reused for every row through bind, step and reset in write.
        insert_ = db.prepare("INSERT INTO " + store::Database::quote(table) + " (" + columns +
                             ") VALUES (" + marks + ")");
    }

    // The position of a column; -1 when the table has none of that name (an older file),
    // and writes to it are then dropped.
    int column(const std::string& name) const {
        // Each set of a row looks names up here, so a missing name costs only a map lookup.
        const auto it = index_.find(name);
        return it == index_.end() ? -1 : it->second;
    }

    // A column of -1 is ignored. This is how a name that the table lacks is dropped without error.
    void set(int column, Cell value) {
        if (column >= 0)
            cells_[static_cast<size_t>(column)] = std::move(value);
    }
    void set(const std::string& name, Cell value) { set(column(name), std::move(value)); }

    // Cells hold an int64, a double or a string, and each is bound with the matching call. A
    // monostate cell gets no bind call from this loop.
    void write() {
        for (size_t i = 0; i < cells_.size(); ++i) {
            const int param = static_cast<int>(i) + 1;
            Cell& c = cells_[i];
            if (const auto* n = std::get_if<int64_t>(&c))
                insert_.bind(param, *n);
            else if (const auto* d = std::get_if<double>(&c))
                insert_.bindDouble(param, *d);
            else if (const auto* s = std::get_if<std::string>(&c))
                insert_.bindText(param, *s);
            // Every cell is emptied after binding. So nothing set for one row stays in the cells
            // for the next, and every row must set its own values.
            c = std::monostate();
        }
        // Inserts the row. The reset after it lets the same prepared statement take the next row.
        insert_.step();
        insert_.reset();
    }

private:
    // Column name to cell index, holding only the columns listed in the INSERT.
    std::unordered_map<std::string, int> index_;
    // One cell per INSERT parameter, in the same order.
    std::vector<Cell> cells_;
    store::Statement insert_;
};

// The amounts of a statement are entered into a record of Request as the editor's boxes
// take them, and worked out by the editor's own routines; the record is never posted, its
// values go out through a RowWriter.
class Amounts {
public:
    // The record opens the same Request table that the row writes to. Each field is mapped to the
    // row's column of that name, and a field the row lacks maps to -1, so its value is dropped.
    Amounts(store::Database& db, const RowWriter& row)
        : record_(db, "Request")
        , live_(liveSettings()) {
        for (int f = 0; f < record_.fieldCount(); ++f)
            columns_.push_back(row.column(record_.field(f).name));
    }

    // Must be called for each statement before its fields are set and compute runs. writeInto
    // cancels the record, so every start begins from a fresh appended record.
    store::Table& start() {
        record_.append();
        return record_;
    }

    // What the editor does as the statement is typed: each filled slot computed as when
    // its name is taken from the item master (labour, then parts), the inspection fees of
    // an inspection, then the totals row.
    void compute(int filledSlots, bool inspection) {
        // Slots are numbered from 1, with slot 0 being the totals row. Labour is computed before
        // parts for each slot.
        for (int n = 1; n <= filledSlots; ++n) {
            statement::DataCalc(record_, n, live_);
            statement::PartCalc(record_, n, live_);
        }
        // The inspection step runs after every slot and before the totals, so the totals include
        // the inspection fees set by makeStatements.
        if (inspection)
            statement::InspectionStep(record_, live_);
        statement::PartCalc(record_, 0, live_);
        statement::DataCalc(record_, 0, live_);
    }

    // Every value of the record into the row, and the record dropped.
    void writeInto(RowWriter& row) {
        // Integer, real and text values go into the row's cells, text converted from CP932 to
        // UTF-8. Null fields leave the row's cell as it was, so values set earlier through row.set
        // are kept.
        for (int f = 0; f < record_.fieldCount(); ++f) {
            const store::Value v = record_.value(f);
            if (v.isInteger())
                row.set(columns_[static_cast<size_t>(f)], v.integer());
            else if (v.isReal())
                row.set(columns_[static_cast<size_t>(f)], v.real());
            else if (v.isText())
                row.set(columns_[static_cast<size_t>(f)], utf8(v.text()));
        }
        // The record is dropped rather than posted, so the table's only new rows are the ones
        // RowWriter inserts.
        record_.cancel();
    }

    // The slot limit that follows from the expense rows in live_. makeStatements fills exactly
    // this many slots for the big job.
    int usableSlots() const { return statement::usableSlots(live_.expenseSlotCount); }

private:
    store::Table record_;
    // Fixed when Amounts is built, so every statement is computed with the same rate, tax and
    // layout.
    const statement::LiveSettings live_;
    // Indexed by field number, so writeInto needs no name lookups.
    std::vector<int> columns_; // the row's column of each field of the record
};

// Goes through sys_days so month and year ends roll over. For example, 2 days after the last day
// of a month is day 2 of the next month.
year_month_day dayAfter(year_month_day d, int n) {
    return year_month_day(sys_days(d) + days(n));
}

// Used to cap entry and exit dates at until, so no date lies after the last day of the history.
year_month_day earlier(year_month_day a, year_month_day b) {
    return sys_days(a) < sys_days(b) ? a : b;
}

// A working day: a Sunday becomes the Monday after, or the Saturday before at the end.
year_month_day workingDay(sys_days d, sys_days last) {
    // A Sunday moves to Monday when that is still on or before last. Otherwise it moves back to
    // Saturday, so the result never passes last. Any other weekday is returned unchanged.
    if (weekday(d) == Sunday)
        d += d + days(1) <= last ? days(1) : days(-1);
    return year_month_day(d);
}

// The roll is 0–99, and the weights are subtracted in turn. For example, a roll of 45 is past 25,
// leaving 20; that is past 15, leaving 5; and 5 is below 25, so the result is index 2, 修理. The
// weights sum to 100, so the final return is reached only if they are changed to sum less.
int pickTitle(Random& r) {
    int roll = r.below(100);
    for (size_t i = 0; i < TitleWeights.size(); ++i) {
        if (roll < TitleWeights[i])
            return static_cast<int>(i);
        roll -= TitleWeights[i];
    }
    return 0;
}

} // namespace

// Writes count Request rows spread over monthsOfHistory months ending on until. The last two or
// three are unfinished, and the newest of these has no items. Customers recur, and the amounts
// come from the statement routines through Amounts.
void makeStatements(store::Database& db, int count, unsigned seed, year_month_day until,
                    int monthsOfHistory) {
    // A count of zero or less writes nothing and opens no transaction.
    if (count <= 0)
        return;
    Random r(seed);

    // The receiving days, oldest first.
    const sys_days last(until);
    // A history of at least one month. Subtracting months keeps the day number, which can be
    // invalid, for example day 31 in a 30-day month.
    year_month_day from = until - months(std::max(1, monthsOfHistory));
    // An invalid day is clamped to the last day of that month.
    if (!from.ok())
        from = year_month_day_last(from.year(), month_day_last(from.month()));
    // Starting one day after from makes the range cover exactly the history up to and including
    // until.
    const sys_days first = sys_days(from) + days(1);
    // The number of days in the range, both ends included. Offsets 0 to span-1 therefore map to
    // first through last.
    const int span = static_cast<int>((last - first).count()) + 1;
    // One random day offset per statement, sorted so that statement i is never older than
    // statement i-1.
    std::vector<int> offsets(static_cast<size_t>(count));
    for (auto& o : offsets)
        o = r.below(span);
    std::sort(offsets.begin(), offsets.end());

    // The unfinished ones are the work of the last few days, the newest received on the
    // last day itself.
    const int unfinished = std::min(count, r.between(2, 3));
    // The newest is forced onto the last day, and each earlier unfinished one onto a day within
    // four of it, unless it was already later.
    for (int k = 0; k < unfinished; ++k) {
        int& o = offsets[static_cast<size_t>(count - 1 - k)];
        o = std::max(o, k == 0 ? span - 1 : span - 1 - r.between(1, 4));
    }
    // Raising can break the order. For example, the second-newest may be raised to span-5 while
    // the third-newest is raised to span-2, so the offsets are sorted again.
    std::sort(offsets.begin(), offsets.end());

    // All statements go in under one transaction, committed after the loop.
    store::Database::Transaction tx(db);
    // Built before Amounts, which maps the record's fields onto this writer's columns.
    RowWriter row(db, "Request");
    Amounts amounts(db, row);
    std::vector<Customer> customers;
    customers.reserve(static_cast<size_t>(count / 3 + 8));
    const auto& catalogue = items();

    for (int i = 0; i < count; ++i) {
        // A day on the Sunday rule of workingDay, so no statement is created on a Sunday.
        const year_month_day created =
            workingDay(first + days(offsets[static_cast<size_t>(i)]), last);
        // After the re-sort the unfinished ones are the last unfinished indices, and they get no
        // exit date.
        const bool finished = i < count - unfinished;
        // The newest finished one was a big job that filled every item slot.
        const bool bigJob = i == count - unfinished - 1;

        // Regulars come back; one visit in four is a new customer.
        if (customers.empty() || r.chance(25))
            customers.push_back(newCustomer(r, created));
        // Any known customer can come back, including the one just added. newCustomer dated that
        // one's car from this statement's creation day.
        const Customer& c = r.pick(customers);
        const CarModel& car = CarModels[static_cast<size_t>(c.model)];
        // 0 or 1, used to index the two-element arrays of Item and ClassNames.
        const int cls = car.vehicleClass;

        // The big job is always a 車検, so it also gets the inspection item and fees.
        const int title = bigJob ? 0 : pickTitle(r);
        const bool inspection = title == 0;

        // 70 percent of cars come in on the creation day, and the rest one or two days later.
        const year_month_day arrived = r.chance(70) ? created : dayAfter(created, r.between(1, 2));
        row.set("種別", std::string(ClassNames[static_cast<size_t>(cls)]));
        row.set("作成日", eraDate(created));
        // Capped at until, so a late arrival for a statement on the last day still falls inside
        // the history.
        row.set("入庫日", eraDate(earlier(arrived, until)));
        if (finished) {
            // Inspections stay one to three days, and other work zero to ten. The exit date is
            // capped at until like the entry date.
            const int stay = inspection ? r.between(1, 3) : r.between(0, 10);
            row.set("出庫日", eraDate(earlier(dayAfter(arrived, stay), until)));
        }
        row.set("タイトル", std::string(Titles[static_cast<size_t>(title)]));
        row.set("ふりがな", c.kana);
        row.set("氏名", c.name);
        row.set("郵便番号", c.postalCode);
        row.set("住所", c.address);
        row.set("電話番号", c.phone);
        row.set("自動車登録番号", c.plate);
        row.set("車名", std::string(car.name));
        // Whole years of 365 days since first registration, never below zero.
        const int age = std::max(
            0, static_cast<int>((sys_days(created) - sys_days(c.firstRegistered)).count()) / 365);
        // For example, 1,100 days at 8,000 km a year gives age 3 and a reading of 24,000 plus 100
        // to 8,000 km.
        row.set("走行距離",
                std::to_string(age * c.kilometresPerYear + r.between(100, c.kilometresPerYear)));
        if (r.chance(20))
            row.set("コメント", std::string(r.pick(Comments)));
        row.set("初度登録", eraMonth(c.firstRegistered));
        row.set("型式", std::string(car.type));
        row.set("車台番号", c.frameNumber);
        row.set("原動機の型式", std::string(car.engine));
        // Written as the text True or False, not as a number.
        row.set("車検", std::string(inspection ? "True" : "False"));
        row.set("受付担当", std::string(r.pick(FrontDesk)));
        row.set("整備担当", std::string(r.pick(Mechanics)));
        // Statements created on the same day share this key.
        row.set("項番", static_cast<int64_t>(keyOf(created)));

        store::Table& record = amounts.start();
        // The newest statement was only just received: nothing entered yet, the totals
        // row all 0.
        const bool justReceived = i == count - 1 && !finished;
        // Since unfinished is at least 1, index count-1 is never finished, so the last statement
        // always takes this path with no slots and no fees.
        if (justReceived) {
            amounts.compute(0, false);
            amounts.writeInto(row);
            row.write();
            continue;
        }

        // The work: the inspection itself first, then distinct items of the master.
        std::vector<int> chosen;
        // Only title 0 counts as an inspection for fees. Title 1 just puts the 12-month check in
        // slot 1.
        if (title == 0)
            chosen.push_back(Inspection24);
        else if (title == 1)
            chosen.push_back(Inspection12);
        // The count includes the inspection entry. The loop below ends only if this many distinct
        // items from index 2 on, plus that entry, exist; the 63-item master covers 20 slots.
        const int slotCount = bigJob ? amounts.usableSlots() : r.between(5, 20);
        while (static_cast<int>(chosen.size()) < slotCount) {
            // Index 2 onwards only, so neither inspection entry is drawn at random.
            const int k = r.between(2, static_cast<int>(catalogue.size()) - 1);
            // A repeated draw is discarded, so each item appears once per statement.
            if (std::find(chosen.begin(), chosen.end(), k) == chosen.end())
                chosen.push_back(k);
        }

        using statement::SlotField;
        using statement::slotFieldName;
        // Slot n is the 1-based position in chosen, so the inspection, when present, always fills
        // slot 1.
        for (size_t s = 0; s < chosen.size(); ++s) {
            const int n = static_cast<int>(s) + 1;
            const Item& item = catalogue[static_cast<size_t>(chosen[s])];
            record.setText(slotFieldName(SlotField::Name, n), sjis::lit(item.name));
            const int price = item.unitPrice[static_cast<size_t>(cls)];
            // Labour-only items leave quantity and unit price unset.
            if (price > 0) {
                double quantity = item.quantity[static_cast<size_t>(cls)];
                // Litre items vary by half a litre. For example, 4 litres of engine oil becomes
                // 3.5, 4 or 4.5.
                if (item.litres)
                    quantity += 0.5 * r.between(-1, 1);
                record.setNumber(slotFieldName(SlotField::Quantity, n), quantity);
                record.setInteger(slotFieldName(SlotField::UnitPrice, n), price);
            }
            const int tenths = item.tenthsOfHours[static_cast<size_t>(cls)];
            // Tenths become hours, so 25 gives 2.5. Items without labour leave the hours field
            // unset.
            if (tenths > 0)
                record.setNumber(slotFieldName(SlotField::Hours, n), tenths / 10.0);
        }

        if (inspection) {
            // Insurance and stamp depend only on the vehicle class. The extra 1,100 is added in
            // three cases out of ten.
            const int64_t insurance = cls == Light ? 17540 : 17650;
            const int64_t stamp = cls == Light ? 1400 : 1800;
            const int64_t other = r.chance(30) ? 1100 : 0;
            // For example, a light car with 6,600 weight tax and no extra gives 17,540 + 6,600 +
            // 1,400 = 25,540.
            const int64_t fees = insurance + car.weightTax + stamp + other;
            // Customers pay the legal fees in advance, all of them or a round sum.
            const int64_t deposit = r.chance(50) ? fees : r.chance(50) ? fees / 10000 * 10000 : 0;
            record.setInteger("自賠責", insurance);
            record.setInteger("重量税", car.weightTax);
            record.setInteger("印紙代", stamp);
            record.setInteger("諸費用", other);
            record.setInteger("お預り", deposit);
        }
        // Runs after every field is set, because the slot and totals routines read them from the
        // record.
        amounts.compute(static_cast<int>(chosen.size()), inspection);
        amounts.writeInto(row);
        // The row now holds both the descriptive values and the computed amounts.
        row.write();
    }
    tx.commit();
}

// Each file's lines are CP932 bytes, written later by writeSettingsFiles.
std::vector<SettingsFileText> settingsFiles() {
    // Converts each UTF-8 literal with sjis::lit, keeping the order of the list.
    auto lines = [](std::initializer_list<const char*> utf8) {
        std::vector<sjis::Bytes> out;
        for (const char* l : utf8)
            out.push_back(sjis::lit(l));
        return out;
    };
    std::vector<SettingsFileText> out;
    // The same LabourRate that liveSettings uses, so the editor's rate matches the statements'
    // amounts.
    out.push_back({files::Rate, {std::to_string(LabourRate)}});
    // In the order of the 自社情報 dialog: address (with the postal code), name, name with
    // its legal form, telephone, then three free lines.
    out.push_back({files::User, lines({"〒143-0016　東京都大田区大森北３丁目１２番８号",
                                       "大森モータース", "有限会社　大森モータース", "03-3761-4528",
                                       "FAX　03-3761-4529", "代表取締役　小林　正雄",
                                       "大田中央信用金庫　大森支店　普通　０１２３４５６"})});
    // The same TaxPercent as in liveSettings.
    out.push_back({files::Zei, {std::to_string(TaxPercent)}});
    // Same order as Titles, whose texts the statements carry.
    out.push_back({files::Title, lines({"車検", "12ヶ月点検", "修理", "一般整備", "見積り"})});
    // FrontDesk followed by Mechanics, the names the statements pick from.
    out.push_back({files::Charge, lines({"小林", "佐藤", "高橋", "伊藤", "渡辺"})});
    out.push_back({files::Class, lines({"軽自動車", "普通自動車"})});
    out.push_back({files::Exp, lines({"代行手数料", "納車費用", "引取費用", "検査手数料", "保管料",
                                      "レッカー代"})});
    // 「データ読込」 of Japan Post's KEN_ALL.CSV: code, prefecture, city, town.
    out.push_back({input::PostalColumnsFile, {"3", "7", "8", "9"}});
    return out;
}

// Each file goes to dir under its own name. makeDemoDirectory calls this only after the database
// is filled.
void writeSettingsFiles(const std::filesystem::path& dir) {
    for (const auto& f : settingsFiles())
        settings::write(dir / f.name, f.lines);
}

// One ReqItem row per entry of items(), with codes from 1 in catalogue order.
void makeItemMaster(store::Database& db) {
    store::Database::Transaction tx(db);
    RowWriter row(db, "ReqItem");
    // A fixed seed, so the quote counts are the same in every demo whatever seed the statements
    // use.
    Random r(7);
    int code = 1;
    for (const Item& item : items()) {
        row.set("項目名", std::string(item.name));
        row.set("分類名", std::string(item.group));
        row.set("コード", static_cast<int64_t>(code++));
        if (item.remark)
            row.set("コメント1", std::string(item.remark));
        // Index 0 and 1 become suffixes 1 and 2, the light and standard columns.
        for (size_t c = 0; c < 2; ++c) {
            const std::string n = std::to_string(c + 1);
            // Zero hours or price leave that column unset in the row.
            if (item.tenthsOfHours[c] > 0)
                row.set("時間" + n, item.tenthsOfHours[c] / 10.0);
            if (item.unitPrice[c] > 0)
                row.set("単価" + n, static_cast<int64_t>(item.unitPrice[c]));
        }
        // Everyday work is quoted far more often than major repairs.
        const bool everyday =
            std::string_view(item.group) == "消耗品" || std::string_view(item.group) == "点検";
        // 200–1,500 quotes for consumables and inspections, and 0–120 for everything else.
        row.set("引用回数",
                static_cast<int64_t>(everyday ? r.between(200, 1500) : r.between(0, 120)));
        row.set("在庫数", static_cast<int64_t>(item.stock));
        row.write();
    }
    tx.commit();
}

// One ReExpense row per ExpenseNames entry, in the same order that liveSettings counts.
void makeExpenseNames(store::Database& db) {
    store::Database::Transaction tx(db);
    RowWriter row(db, "ReExpense");
    for (const auto& e : ExpenseNames) {
        row.set("項目名", std::string(e.name));
        row.set("諸費用1", static_cast<int64_t>(e.light));
        row.set("諸費用2", static_cast<int64_t>(e.standard));
        row.write();
    }
    tx.commit();
}

namespace {

// One ledger vehicle. Owner and user are the same person, and the numbers are written unchanged to
// 最大積載量, 車両重量 and 車両総重量.
struct LedgerVehicle {
    const char* reading;
    const char* owner;
    const char* address;
    const char* phone;
    const char* number;
    const char* make;
    const char* model;
    const char* kind;
    const char* use;
    bool business;
    int load, weight, gross;
};

// 21 vehicles. makeInspectionLedger numbers them from 1 and derives the remaining fields from that
// number.
constexpr LedgerVehicle LedgerVehicles[] = {
    {"あおき みちこ", "青木美智子", "東京都品川区大井１－２－３", "03-3771-1001", "品川580あ1201",
     "ダイハツ", "LA650S", "軽自動車", "乗用", false, 0, 930, 1150},
    {"いしかわ けんじ", "石川健二", "東京都大田区蒲田２－４－１", "03-3731-1002", "品川580い2202",
     "スズキ", "MK53S", "軽自動車", "乗用", false, 0, 890, 1110},
    {"うえだ さとし", "上田聡", "東京都品川区東品川３－１－８", "03-3471-1003", "品川580う3303",
     "ホンダ", "JF3", "軽自動車", "乗用", false, 0, 900, 1120},
    {"えんどう ゆき", "遠藤由紀", "東京都目黒区目黒本町４－３－２", "03-3712-1004", "品川580え4404",
     "日産", "B44W", "軽自動車", "乗用", false, 0, 850, 1070},
    {"おかだ たくや", "岡田拓也", "東京都大田区大森北１－５－６", "03-3761-1005", "品川480お5505",
     "ダイハツ", "LA350S", "軽自動車", "乗用", true, 0, 650, 870},
    {"かとう のうえん", "加藤農園", "東京都世田谷区喜多見５－２－１", "03-3415-1006",
     "世田谷480か6606", "スズキ", "DA16T", "軽自動車", "貨物", false, 350, 850, 1200},
    {"きむら でんき", "木村電気", "東京都大田区池上６－７－８", "03-3751-1007", "品川480き7707",
     "ダイハツ", "S510P", "軽自動車", "貨物", false, 350, 780, 1130},
    {"くぼた うんそう", "久保田運送", "東京都品川区八潮２－９－１", "03-3790-1008", "品川480く8808",
     "スズキ", "DA17V", "軽自動車", "貨物", true, 350, 900, 1250},
    {"けんもち ひろし", "剱持博", "東京都品川区西大井４－１－２", "03-3775-1009", "品川500け9909",
     "トヨタ", "NHP10", "小型", "乗用", false, 0, 1090, 1365},
    {"こばやし まい", "小林舞", "東京都大田区西蒲田７－３－５", "03-3732-1010", "品川500こ1010",
     "ホンダ", "GR3", "小型", "乗用", false, 0, 1180, 1455},
    {"さいとう じゅん", "斎藤純", "東京都目黒区中央町１－６－４", "03-3713-1011", "品川530さ1111",
     "マツダ", "DJ5FS", "小型", "乗用", false, 0, 1130, 1405},
    {"しみず けんせつ", "清水建設工業", "東京都大田区東糀谷３－４－６", "03-3741-1012",
     "品川400し1212", "トヨタ", "KDY231", "小型", "貨物", false, 1000, 1900, 3095},
    {"すずき たろう", "鈴木太郎", "東京都品川区南大井６－２０－１", "03-3762-1013", "品川300す1313",
     "トヨタ", "ZWR80W", "普通", "乗用", false, 0, 1620, 2005},
    {"せきぐち あや", "関口彩", "東京都大田区中央８－１－１", "03-3752-1014", "品川300せ1414",
     "日産", "GFNT32", "普通", "乗用", false, 0, 1650, 1925},
    {"たなか いちろう", "田中一郎", "東京都品川区大崎２－３－４", "03-3491-1015", "品川330た1515",
     "スバル", "GT7", "普通", "乗用", false, 0, 1440, 1715},
    {"ちば みのる", "千葉稔", "東京都目黒区下目黒５－４－３", "03-3714-1016", "品川300ち1616",
     "トヨタ", "AGH30W", "普通", "乗用", false, 0, 1940, 2325},
    {"つばめ こうつう", "つばめ交通", "東京都大田区南六郷３－１－９", "03-3739-1017",
     "品川500て1717", "トヨタ", "NTP10", "普通", "乗用", true, 0, 1410, 1685},
    {"てらだ うんゆ", "寺田運輸", "東京都大田区京浜島２－５－１", "03-3790-1018", "品川100て1818",
     "いすゞ", "NPR88", "普通", "貨物", false, 3000, 2800, 6005},
    {"とうきょう はいそう", "東京配送", "東京都品川区勝島１－１－１", "03-3761-1019",
     "品川100と1919", "日野", "XKU710M", "普通", "貨物", true, 2000, 2400, 4565},
    {"なかむら かんこう", "中村観光バス", "東京都大田区平和島４－２－８", "03-3768-1020",
     "品川200な2020", "日野", "RU1ESBA", "大型", "乗合", true, 0, 10500, 15880},
    {"にしだ もーたーす", "西田モータース", "東京都品川区北品川５－８－２", "03-3441-1021",
     "品川800に2121", "トヨタ", "TRH200K", "小型", "特種", false, 350, 1880, 2545},
};

// Example fees of two-year inspections by fee column (light, small, standard, two-wheeled
// or heavy lorry), private then business.
constexpr int Insurance[5][8] = {
    {17540, 17650, 17650, 8760, 17540, 26680, 26680, 8760},   // 乗用
    {17540, 18160, 24370, 35950, 17540, 19010, 27240, 44300}, // 貨物
    {17540, 17650, 17650, 8760, 17540, 26680, 26680, 8760},   // 特種
    {37840, 27720, 33320, 0, 52090, 35880, 44300, 0},         // 乗合
    {17540, 17650, 17650, 8760, 17540, 26680, 26680, 8760},   // 特殊
};
// Indexed by (c-1) % 4, so fee columns 5–8 repeat the values of columns 1–4.
constexpr int Stamp[4] = {2200, 2200, 2300, 1800};
// Cycled the same way as Stamp.
constexpr int Agency[4] = {15000, 18000, 20000, 10000};

} // namespace

// Fills INDATA with one row per ledger vehicle, then one Expense row and one WeightTax row, all
// under one transaction.
void makeInspectionLedger(store::Database& db) {
    store::Database::Transaction tx(db);
    {
        RowWriter row(db, "INDATA");
        // Every derived date counts from this one constant, so the ledger does not change between
        // runs.
        const year_month_day until = StandardUntil;
        int k = 0;
        for (const LedgerVehicle& v : LedgerVehicles) {
            ++k;
            row.set("使用者ふりがな", std::string(v.reading));
            row.set("使用者", std::string(v.owner));
            row.set("所有者", std::string(v.owner));
            row.set("使用者住所", std::string(v.address));
            row.set("所有者住所", std::string(v.address));
            row.set("電話番号", std::string(v.phone));
            row.set("自動車登録番号", std::string(v.number));
            row.set("車名", std::string(v.make));
            row.set("型式", std::string(v.model));
            // Odd k gets KF, even k gets 1NZ.
            row.set("原動機の型式", std::string(k % 2 ? "KF" : "1NZ"));
            // For example, k 2 gives the model, a hyphen and 115838.
            row.set("車台番号", std::string(v.model) + "-" + std::to_string(100000 + k * 7919));
            row.set("自動車型式指定番号", std::to_string(17000 + k * 13));
            // A number from 1 to 7 with three zeros in front. For example, k 6 gives 6 % 7 + 1 =
            // 7, written "0007".
            row.set("類別区分番号", std::to_string(k % 7 + 1).insert(0, 3, '0'));
            // Two to ten years and 0–11 months before until. The day may come out invalid, so only
            // year and month are used below, with day 1.
            const year_month_day first =
                until - std::chrono::years(2 + k % 9) - std::chrono::months(k % 12);
            row.set("初度登録年月",
                    eraMonth(year_month_day(first.year(), first.month(), std::chrono::day(1))));
            // Month 1 + k % 12 and day 1 + k % 28 of until's year. A day of at most 28 is valid in
            // every month.
            row.set("有効期間の満了する日",
                    eraDate(year_month_day(until.year(), std::chrono::month(1 + k % 12),
                                           std::chrono::day(1 + k % 28))));
            row.set("自動車の種別", std::string(v.kind));
            row.set("用途", std::string(v.use));
            row.set("自家用事業用の別", std::string(v.business ? "事業用" : "自家用"));
            row.set("最大積載量", static_cast<int64_t>(v.load));
            row.set("車両重量", static_cast<int64_t>(v.weight));
            row.set("車両総重量", static_cast<int64_t>(v.gross));
            // Gets the same value as 車両総重量.
            row.set("総重量", static_cast<int64_t>(v.gross));
            row.write();
        }
    }
    // Same order as the rows of Insurance, and used as the column names of both tables below.
    const char* const uses[] = {"乗用", "貨物", "特種", "乗合", "特殊"};
    {
        RowWriter row(db, "Expense");
        // Columns are named by use and number 1–8, for example 乗用1 through 乗用8. Insurance comes
        // from the row and column, and stamp and agency from the cycled arrays.
        for (int u = 0; u < 5; ++u)
            for (int c = 1; c <= 8; ++c) {
                const std::string suffix = uses[u] + std::to_string(c);
                row.set("自賠責" + suffix, static_cast<int64_t>(Insurance[u][c - 1]));
                row.set("検査印紙" + suffix, static_cast<int64_t>(Stamp[(c - 1) % 4]));
                row.set("諸費用" + suffix, static_cast<int64_t>(Agency[(c - 1) % 4]));
            }
        // One flat value stored in the same single Expense row.
        row.set("仮ナンバー", int64_t{750});
        row.write();
    }
    // One row holds every weight-tax column.
    RowWriter row(db, "WeightTax");
    for (int u = 0; u < 5; ++u) {
        const std::string base = std::string("重量税") + uses[u];
        // Cars by vehicle weight in steps of 500 kg, the rest by gross weight: buses in
        // steps of two tonnes, the others of one.
        const int step = u == 0 ? 500 : u == 3 ? 2000 : 1000;
        const int privateRate = 8200, businessRate = 5200;
        // For band i, the limit is step*i. Private tax goes to column i and business tax to column
        // i+13. For example, 乗用 band 3 gives a limit of 1,500, 24,600 private and 15,600 business.
        for (int i = 1; i <= 12; ++i) {
            row.set(base + "数値" + std::to_string(i), static_cast<int64_t>(step * i));
            row.set(base + std::to_string(i), static_cast<int64_t>(privateRate * i));
            row.set(base + std::to_string(i + 13), static_cast<int64_t>(businessRate * i));
            // Only 特種 fills the two further sets, columns 27–38 and 40–51. Columns 13, 26 and 39
            // are not written here.
            if (u == 2) { // 特種 with a load capacity
                row.set(base + std::to_string(i + 26), static_cast<int64_t>(6600 * i));
                row.set(base + std::to_string(i + 39), static_cast<int64_t>(4000 * i));
            }
        }
    }
    // Flat amounts for light and two-wheeled vehicles, outside the banded columns.
    row.set("重量税軽", int64_t{6600});
    row.set("重量税軽貨物", int64_t{5200});
    row.set("重量税二輪", int64_t{3800});
    row.set("重量税二輪事業用", int64_t{2600});
    row.write();
    tx.commit();
}

// Returns false and writes nothing when dir already holds the database. Otherwise it builds one
// under a temporary name, runs each maker, writes the settings and moves the database into place.
// more, when set, gets the open database and the folder, which fits makeDemoPatterns.
bool makeDemoDirectory(
    const std::filesystem::path& dir, int count, unsigned seed, year_month_day until,
    const std::function<void(store::Database&, const std::filesystem::path&)>& more) {
    // Creates the folder and any missing parents. A folder that already exists is kept.
    std::filesystem::create_directories(dir);
    const std::filesystem::path database = dir / files::Database;
    // An existing database is never touched or overwritten.
    if (std::filesystem::exists(database))
        return false;
    // The database is filled under another name and moved into place when complete: an
    // interrupted run leaves no half-made demo that a second run would then keep.
    const std::filesystem::path building = database.string() + ".demo";
    // Clears a file left by an earlier interrupted run, so the new build starts from an empty
    // database.
    std::filesystem::remove(building);
    {
        // The scope ends the database object before the file is renamed.
        auto db = store::Database::open(building);
        // The item master and expense names go in before the statements, which use the same tables
        // of items and expenses.
        makeItemMaster(*db);
        makeExpenseNames(*db);
        makeInspectionLedger(*db);
        // The history length is fixed by DemoMonthsOfHistory. Only count, seed and until come from
        // the caller.
        makeStatements(*db, count, seed, until, DemoMonthsOfHistory);
        if (more)
            more(*db, dir);
    }
    // Written before the rename, so a database in its final place always has its settings beside
    // it.
    writeSettingsFiles(dir);
    // Moving the file into place is the last step. Any failure before it leaves only the temporary
    // file, which the next run removes.
    std::filesystem::rename(building, database);
    return true;
}

} // namespace torvane::sample
