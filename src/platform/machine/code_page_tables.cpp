// Builds the conversion tables of a code page with iconv: each single byte and each lead and
// trail byte pair is converted when the table is built, each character of the Basic
// Multilingual Plane once, when it is first encoded.
#include "code_page_tables.h"

#include <map>

namespace qd::machine {
namespace {

constexpr uint32_t kKnown = 0x10000;

struct LeadRanges {
    UINT codePage;
    BYTE ranges[MAX_LEADBYTES];
};

// The lead-byte ranges of the double-byte code pages, as CPINFO lists them.
constexpr LeadRanges kDoubleByte[] = {
    {932, {0x81, 0x9F, 0xE0, 0xFC}},
    {936, {0x81, 0xFE}},
    {949, {0x81, 0xFE}},
    {950, {0x81, 0xFE}},
};

constexpr UINT kSingleByte[] = {437,  737,  775,  850,  852,  855,  857,  860,
                                861,  862,  863,  865,  866,  869,  874,  1250,
                                1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

bool IsOpen(iconv_t handle) {
    return handle != reinterpret_cast<iconv_t>(-1);
}

// Converts the whole input; the output, or "" when any of it does not convert.
std::string Convert(iconv_t handle, const char* in, size_t size) {
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    char out[16];
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out;
    size_t inLeft = size, outLeft = sizeof out;
    if (iconv(handle, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return "";
    return std::string(out, outPtr);
}

class Converter {
public:
    Converter(const std::string& to, const std::string& from)
        : handle_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (ok())
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return IsOpen(handle_); }
    std::string Run(const char* in, size_t size) { return Convert(handle_, in, size); }

private:
    iconv_t handle_;
};

// The single UTF-16 unit that bytes decode to, or 0.
char16_t DecodeWith(Converter& decoder, const char* bytes, size_t size) {
    std::string out = decoder.Run(bytes, size);
    if (out.size() != 2)
        return 0;
    return static_cast<char16_t>(static_cast<BYTE>(out[0]) | static_cast<BYTE>(out[1]) << 8);
}

const LeadRanges* DoubleByteRanges(UINT codePage) {
    for (auto& entry : kDoubleByte)
        if (entry.codePage == codePage)
            return &entry;
    return nullptr;
}

bool IsSupported(UINT codePage) {
    if (DoubleByteRanges(codePage))
        return true;
    for (UINT id : kSingleByte)
        if (id == codePage)
            return true;
    return false;
}

} // namespace

bool CodePageTable::IsLeadByte(BYTE b) const {
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i]; i += 2)
        if (b >= info.LeadByte[i] && b <= info.LeadByte[i + 1])
            return true;
    return false;
}

char16_t CodePageTable::Decode(BYTE lead, BYTE trail) const {
    return pairs_.empty() ? 0 : pairs_[lead << 8 | trail];
}

CodePageTable::~CodePageTable() {
    if (IsOpen(encoder_))
        iconv_close(encoder_);
}

bool CodePageTable::Encode(char16_t c, uint16_t& bytes) const {
    uint32_t entry = Encoded(c).load(std::memory_order_relaxed);
    if (!(entry & kKnown)) {
        entry = kKnown | Lookup(c, static_cast<uint16_t>(entry));
        Encoded(c).store(entry, std::memory_order_relaxed);
    }
    bytes = static_cast<uint16_t>(entry);
    return c == 0 || bytes != 0;
}

// The bytes iconv gives a character; the byte that decodes to it when iconv gives none.
uint16_t CodePageTable::Lookup(char16_t c, uint16_t decoded) const {
    char unit[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    std::string out;
    {
        std::lock_guard guard(encoderLock_);
        out = Convert(encoder_, unit, 2);
    }
    if (out.size() == 1)
        return static_cast<BYTE>(out[0]);
    if (out.size() == 2)
        return static_cast<uint16_t>(static_cast<BYTE>(out[0]) << 8 | static_cast<BYTE>(out[1]));
    return decoded;
}

// Characters are converted one UTF-16 unit at a time, never a surrogate, so UCS-2 serves:
// the C library converts it itself, where UTF-16 would load a converter module of its own.
constexpr char kUnits[] = "UCS-2LE";

bool CodePageTable::Build(UINT codePage) {
    std::string name = "CP" + std::to_string(codePage);
    Converter decoder(kUnits, name);
    encoder_ = iconv_open(name.c_str(), kUnits);
    if (!decoder.ok() || !IsOpen(encoder_))
        return false;
    id = codePage;
    info.DefaultChar[0] = '?';
    const LeadRanges* lead = DoubleByteRanges(codePage);
    info.MaxCharSize = lead ? 2 : 1;
    if (lead)
        std::copy(std::begin(lead->ranges), std::end(lead->ranges), info.LeadByte);
    unicodeDefault = codePage == 932 ? u'\u30FB' : u'?';
    encoded_.reset(static_cast<uint32_t*>(std::calloc(0x10000, sizeof(uint32_t))));
    if (!encoded_)
        return false;
    if (lead)
        pairs_.assign(0x10000, 0);
    for (int b = 0; b < 256; ++b) {
        char byte = static_cast<char>(b);
        if (IsLeadByte(static_cast<BYTE>(b))) {
            for (int trail = 0x20; trail < 0x100; ++trail) {
                char pair[2] = {byte, static_cast<char>(trail)};
                pairs_[b << 8 | trail] = DecodeWith(decoder, pair, 2);
            }
            continue;
        }
        // Bytes the code page leaves undefined decode to the character of the same number.
        char16_t c = DecodeWith(decoder, &byte, 1);
        single_[b] = b != 0 && c == 0 ? static_cast<char16_t>(b) : c;
        Encoded(single_[b]).store(static_cast<uint32_t>(b), std::memory_order_relaxed);
    }
    // Below 0x80 and among the surrogates the byte that decodes to a character is its
    // encoding; every other character is settled by the encoder when first encoded.
    for (uint32_t c = 0; c < 0x80; ++c)
        Encoded(static_cast<char16_t>(c)).fetch_or(kKnown, std::memory_order_relaxed);
    for (uint32_t c = 0xD800; c < 0xE000; ++c)
        Encoded(static_cast<char16_t>(c)).fetch_or(kKnown, std::memory_order_relaxed);
    return true;
}

const CodePageTable* CodePageTableFor(UINT codePage) {
    if (codePage == CP_ACP || codePage == CP_THREAD_ACP)
        codePage = AnsiCodePage();
    else if (codePage == CP_OEMCP)
        codePage = OemCodePageFor(AnsiCodePage());
    if (!IsSupported(codePage))
        return nullptr;
    static std::mutex lock;
    // Kept to the end of the process: freeing the tables at its end would only cost time.
    static auto* tables = new std::map<UINT, std::unique_ptr<CodePageTable>>;
    std::lock_guard guard(lock);
    auto& table = (*tables)[codePage];
    if (!table) {
        auto built = std::make_unique<CodePageTable>();
        if (!built->Build(codePage))
            return nullptr;
        table = std::move(built);
    }
    return table.get();
}

UINT OemCodePageFor(UINT ansiCodePage) {
    switch (ansiCodePage) {
    case 1250:
        return 852;
    case 1251:
        return 866;
    case 1253:
        return 737;
    case 1254:
        return 857;
    case 1255:
        return 862;
    case 1257:
        return 775;
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
        return ansiCodePage;
    default:
        return 437;
    }
}

bool IsConvertibleCodePage(UINT codePage) {
    return codePage != CP_ACP && codePage != CP_OEMCP && codePage != CP_THREAD_ACP &&
           CodePageTableFor(codePage) != nullptr;
}

} // namespace qd::machine
