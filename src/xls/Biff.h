#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// BIFF8 records: ids, framing, strings and the shared string table.
namespace xls::biff {

inline constexpr std::size_t kMaxRecordData = 8224;

namespace rt {
inline constexpr std::uint16_t Formula = 0x0006;
inline constexpr std::uint16_t Eof = 0x000A;
inline constexpr std::uint16_t Protect = 0x0012;
inline constexpr std::uint16_t Password = 0x0013;
inline constexpr std::uint16_t Header = 0x0014;
inline constexpr std::uint16_t ExternSheet = 0x0017;
inline constexpr std::uint16_t Name = 0x0018;
inline constexpr std::uint16_t WindowProtect = 0x0019;
inline constexpr std::uint16_t Note = 0x001C;
inline constexpr std::uint16_t DateMode = 0x0022;
inline constexpr std::uint16_t FilePass = 0x002F;
inline constexpr std::uint16_t Font = 0x0031;
inline constexpr std::uint16_t Continue = 0x003C;
inline constexpr std::uint16_t Window1 = 0x003D;
inline constexpr std::uint16_t Backup = 0x0040;
inline constexpr std::uint16_t CodePage = 0x0042;
inline constexpr std::uint16_t DefColWidth = 0x0055;
inline constexpr std::uint16_t WriteAccess = 0x005C;
inline constexpr std::uint16_t Obj = 0x005D;
inline constexpr std::uint16_t ObjProtect = 0x0063;
inline constexpr std::uint16_t ColInfo = 0x007D;
inline constexpr std::uint16_t ImData = 0x007F;
inline constexpr std::uint16_t WsBool = 0x0081;
inline constexpr std::uint16_t BoundSheet = 0x0085;
inline constexpr std::uint16_t Country = 0x008C;
inline constexpr std::uint16_t HideObj = 0x008D;
inline constexpr std::uint16_t FnGroupCount = 0x009C;
inline constexpr std::uint16_t SxView = 0x00B0;
inline constexpr std::uint16_t MulRk = 0x00BD;
inline constexpr std::uint16_t Mms = 0x00C1;
inline constexpr std::uint16_t ObProj = 0x00D3;
inline constexpr std::uint16_t RString = 0x00D6;
inline constexpr std::uint16_t BookBool = 0x00DA;
inline constexpr std::uint16_t ScenProtect = 0x00DD;
inline constexpr std::uint16_t Xf = 0x00E0;
inline constexpr std::uint16_t Format = 0x041E;
inline constexpr std::uint16_t InterfaceHdr = 0x00E1;
inline constexpr std::uint16_t InterfaceEnd = 0x00E2;
inline constexpr std::uint16_t MsoDrawing = 0x00EC;
inline constexpr std::uint16_t MsoDrawingSelection = 0x00ED;
inline constexpr std::uint16_t Sst = 0x00FC;
inline constexpr std::uint16_t LabelSst = 0x00FD;
inline constexpr std::uint16_t ExtSst = 0x00FF;
inline constexpr std::uint16_t TabId = 0x013D;
inline constexpr std::uint16_t Dsf = 0x0161;
inline constexpr std::uint16_t UserSViewBegin = 0x01AA;
inline constexpr std::uint16_t SupBook = 0x01AE;
inline constexpr std::uint16_t Prot4Rev = 0x01AF;
inline constexpr std::uint16_t RefreshAll = 0x01B7;
inline constexpr std::uint16_t Prot4RevPass = 0x01BC;
inline constexpr std::uint16_t TxO = 0x01B6;
inline constexpr std::uint16_t RecalcId = 0x01C1;
inline constexpr std::uint16_t Precision = 0x000E;
inline constexpr std::uint16_t Dimensions = 0x0200;
inline constexpr std::uint16_t Blank = 0x0201;
inline constexpr std::uint16_t Number = 0x0203;
inline constexpr std::uint16_t Label = 0x0204;
inline constexpr std::uint16_t BoolErr = 0x0205;
inline constexpr std::uint16_t String = 0x0207;
inline constexpr std::uint16_t Index = 0x020B;
inline constexpr std::uint16_t Window2 = 0x023E;
inline constexpr std::uint16_t Rk = 0x027E;
inline constexpr std::uint16_t Style = 0x0293;
inline constexpr std::uint16_t Bof = 0x0809;
} // namespace rt

inline constexpr std::uint16_t kBiff8 = 0x0600;
inline constexpr std::uint16_t kBofGlobals = 0x0005;
inline constexpr std::uint16_t kBofWorksheet = 0x0010;
inline constexpr std::uint16_t kBofChart = 0x0020;

// WINDOW2 flags: the sheet is selected (0x200) and the one displayed (0x400).
inline constexpr std::uint16_t kWindow2Shown = 0x0600;
inline constexpr std::uint8_t kErrorNum = 0x24; // #NUM!

struct Record {
    std::uint16_t id = 0;
    std::vector<std::uint8_t> data;
};

// A record found in a stream: header at pos, data at pos + 4.
struct RecordRef {
    std::uint16_t id = 0;
    std::size_t pos = 0;
    std::size_t size = 0;
    std::size_t end() const { return pos + 4 + size; }
};

// Reads the record header at pos; false when the header or its data would run past the end.
bool recordAt(std::span<const std::uint8_t> stream, std::size_t pos, RecordRef& out);

// The extent of a substream starting with a BOF at pos: through its matching EOF, nested BOF/EOF
// pairs (embedded charts) included. Returns the end position, or 0 when the stream ends first.
std::size_t substreamEnd(std::span<const std::uint8_t> stream, std::size_t pos);

void appendRecord(std::vector<std::uint8_t>& out, std::uint16_t id, std::span<const std::uint8_t> data);

// Where a string starts inside a record group (SST + CONTINUE): record number and offset in its data.
struct Position {
    std::size_t record = 0;
    std::size_t offset = 0;
    bool operator==(const Position&) const = default;
};

// Reads data spread over a record and its CONTINUE records, applying the BIFF8 rule that character
// data resumed in a CONTINUE starts with a fresh flag byte (8- or 16-bit characters).
class ContinuedReader {
  public:
    explicit ContinuedReader(std::vector<std::span<const std::uint8_t>> parts, std::size_t startOffset = 0);

    bool atEnd();
    Position position(); // normalised: never at the very end of a non-final part
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    void skip(std::size_t n);
    std::u16string chars(std::size_t count, bool wide);

    // XLUnicodeString (2-byte count) or ShortXLUnicodeString; rich runs and phonetic data are
    // skipped; plain tells whether there were none.
    std::u16string string(bool shortCount, bool* plain = nullptr);

  private:
    void nextPart();
    std::vector<std::span<const std::uint8_t>> parts_;
    std::size_t part_ = 0;
    std::size_t pos_ = 0;
};

struct SstContents {
    std::uint32_t totalRefs = 0;
    std::vector<std::u16string> strings;
    std::vector<bool> plain;      // no rich text runs nor phonetic block
    std::vector<Position> starts; // where each string's header begins
    Position end;                 // just after the last string
};

// Throws xls::Error (EFichierEndommage) when the table does not hold the strings it announces.
SstContents readSst(const std::vector<std::span<const std::uint8_t>>& parts);

// Appends strings to an SST record group (first part holds the SST header), filling the last record
// and adding CONTINUE records; returns the start of each appended string.
std::vector<Position> appendSstStrings(std::vector<std::vector<std::uint8_t>>& parts,
                                       const std::vector<std::u16string>& strings);

// FORMAT record: the number-format index and its code; false when the data does not hold them.
bool readFormat(std::span<const std::uint8_t> data, std::uint16_t& index, std::u16string& code);

bool needsWide(std::u16string_view s);
// XLUnicodeString with a 2-byte count, or ShortXLUnicodeString with a 1-byte count.
void putString(std::vector<std::uint8_t>& out, std::u16string_view s, bool shortCount);

// RK: a 30-bit integer or the 30 high bits of a double, when that is exact.
bool toRk(double v, std::uint32_t& rk);
double fromRk(std::uint32_t rk);

} // namespace xls::biff
