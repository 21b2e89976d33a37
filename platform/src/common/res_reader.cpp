// Readers of .res files, string blocks, extended dialog templates and menu templates.
// All values are little-endian; strings are UTF-16.
#include "res_reader.h"

namespace zo::platform {
namespace {

// Decodes .res files, string blocks, dialog templates and menu templates. Each parser walks its
// bytes with a Cursor, whose failure flag stays set once a read or seek passes the end; later
// integer reads then give zero, so a parser can read several fields and test ok() once. ResFile
// keeps spans into the bytes given to parse, which must outlive it, while the string, dialog and
// menu results are copies.
class Cursor {
public:
    explicit Cursor(std::span<const std::byte> bytes) : m_bytes(bytes) {}
    bool ok() const { return m_ok; }
    std::size_t pos() const { return m_pos; }
    // Nothing is left after a failure, which also ends loops that run while bytes remain.
    std::size_t left() const { return m_ok ? m_bytes.size() - m_pos : 0; }
    void seek(std::size_t pos) {
        if (pos > m_bytes.size()) m_ok = false; else m_pos = pos;
    }
    // Rounds up from the start of the span: position 5 with n 4 moves to 8. Padding that would
    // pass the end is a failure.
    void alignTo(std::size_t n) { seek((m_pos + n - 1) / n * n); }
    std::uint16_t u16() {
        if (left() < 2) { m_ok = false; return 0; }
        const auto v = static_cast<std::uint16_t>(std::to_integer<unsigned>(m_bytes[m_pos]) |
                                                  (std::to_integer<unsigned>(m_bytes[m_pos + 1]) << 8));
        m_pos += 2;
        return v;
    }
    std::uint32_t u32() {
        // Two statements fix the order, low half first; within one expression the two calls could
        // run in either order.
        const std::uint32_t lo = u16();
        const std::uint32_t hi = u16();
        return lo | (hi << 16);
    }
    std::uint8_t u8() {
        if (left() < 1) { m_ok = false; return 0; }
        return static_cast<std::uint8_t>(std::to_integer<unsigned>(m_bytes[m_pos++]));
    }
    std::u16string sz() {
        std::u16string s;
        for (;;) {
            const char16_t c = u16();
            if (!m_ok || c == 0) return s;
            s += c;
        }
    }
    // A name or an ordinal: ordinals come back in ord (and an empty name).
    std::u16string szOrOrd(unsigned& ord) {
        ord = 0;
        const std::size_t start = m_pos;
        const std::uint16_t first = u16();
        if (first == 0xFFFF) { ord = u16(); return {}; }
        // Not an ordinal, so the first unit is read again as text. If it is zero, both the name
        // and ord come back empty.
        seek(start);
        return sz();
    }
    std::span<const std::byte> take(std::size_t n) {
        if (left() < n) { m_ok = false; return {}; }
        auto s = m_bytes.subspan(m_pos, n);
        m_pos += n;
        return s;
    }

private:
    std::span<const std::byte> m_bytes;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

std::u16string predefinedClass(unsigned ord) {
    switch (ord) {
    case 0x80: return u"Button";
    case 0x81: return u"Edit";
    case 0x82: return u"Static";
    case 0x83: return u"ListBox";
    case 0x84: return u"ScrollBar";
    case 0x85: return u"ComboBox";
    // Other ordinals become "#" and the decimal number: 0x86 gives "#134".
    default: {
        std::u16string name = u"#";
        for (char c : std::to_string(ord)) name += static_cast<char16_t>(c);
        return name;
    }
    }
}

// Reads one menu level. Flag 0x10 marks a popup, which has no id and is followed by its children;
// 0x80 marks the last item of a level and is not kept in the node. The recursion returns after the
// last child, and this loop goes on with the popup's next sibling.
bool parseMenuItems(Cursor& c, MenuNode& parent) {
    for (;;) {
        MenuNode item;
        const std::uint16_t flags = c.u16();
        if (!(flags & 0x10)) item.id = c.u16();
        item.text = c.sz();
        item.flags = flags & ~0x80U;
        if (!c.ok()) return false;
        if (flags & 0x10)
            if (!parseMenuItems(c, item)) return false;
        parent.children.push_back(std::move(item));
        if (flags & 0x80) return true;
    }
}

}  // namespace

// Drops earlier entries first. A failure midway keeps those already read, so the result must be
// checked before find is used.
bool ResFile::parse(std::span<const std::byte> bytes) {
    m_entries.clear();
    Cursor c(bytes);
    bool first = true;
    while (c.left() > 0) {
        const std::size_t start = c.pos();
        const std::uint32_t dataSize = c.u32();
        const std::uint32_t headerSize = c.u32();
        unsigned typeOrd = 0, nameOrd = 0;
        const std::u16string typeName = c.szOrOrd(typeOrd);
        const std::u16string name = c.szOrOrd(nameOrd);
        c.alignTo(4);
        // Jumps to the data by the stated header size, past the header fields that are not read
        // here.
        c.seek(start + headerSize);
        auto data = c.take(dataSize);
        c.alignTo(4);
        if (!c.ok() || headerSize < 16) return false;
        // The file opens with an empty entry of type 0 that marks the format.
        if (first && (dataSize != 0 || typeOrd != 0)) return false;
        first = false;
        // Type 0 is left out, and so is the opening marker. A repeated type and id replaces the
        // earlier entry.
        if (typeName.empty() && name.empty() && typeOrd != 0) m_entries[{typeOrd, nameOrd}] = data;
    }
    // True needs at least the opening entry, so empty input fails.
    return !first;
}

std::span<const std::byte> ResFile::find(unsigned type, unsigned id) const {
    auto it = m_entries.find({type, id});
    return it == m_entries.end() ? std::span<const std::byte>{} : it->second;
}

// The 16 strings have a length in front and no offsets, so those before index must be read to
// reach it.
std::optional<std::u16string> stringFromBlock(std::span<const std::byte> block, unsigned index) {
    if (block.empty() || index > 15) return std::nullopt;
    Cursor c(block);
    for (unsigned i = 0; i < 16; ++i) {
        const std::uint16_t length = c.u16();
        std::u16string s;
        for (unsigned k = 0; k < length; ++k) s += static_cast<char16_t>(c.u16());
        if (!c.ok()) return std::nullopt;
        if (i == index) {
            if (length == 0) return std::nullopt;
            return s;
        }
    }
    return std::nullopt;
}

std::optional<DialogTemplate> parseDialogTemplate(std::span<const std::byte> bytes) {
    Cursor c(bytes);
    DialogTemplate t;
    if (c.u16() != 1 || c.u16() != 0xFFFF) return std::nullopt;
    c.u32();  // help id
    t.exStyle = c.u32();
    t.style = c.u32();
    const unsigned count = c.u16();
    // The casts keep negative coordinates: 0xFFFF becomes -1.
    t.x = static_cast<short>(c.u16());
    t.y = static_cast<short>(c.u16());
    t.cx = static_cast<short>(c.u16());
    t.cy = static_cast<short>(c.u16());
    unsigned ord = 0;
    // Menu and class vary in length, so they are read just to reach the caption.
    c.szOrOrd(ord);  // menu
    c.szOrOrd(ord);  // window class
    t.caption = c.sz();
    if (t.style & 0x40) {  // DS_SETFONT
        t.fontSize = c.u16();
        c.u16();  // weight
        c.u8();   // italic
        c.u8();   // character set
        t.fontName = c.sz();
    }
    // Testing ok() stops a count larger than the data from adding empty items to the end.
    for (unsigned i = 0; i < count && c.ok(); ++i) {
        c.alignTo(4);
        DialogItem item;
        c.u32();  // help id
        item.exStyle = c.u32();
        item.style = c.u32();
        item.x = static_cast<short>(c.u16());
        item.y = static_cast<short>(c.u16());
        item.cx = static_cast<short>(c.u16());
        item.cy = static_cast<short>(c.u16());
        item.id = c.u32();
        unsigned classOrd = 0;
        item.className = c.szOrOrd(classOrd);
        // An empty name means that the class was given as an ordinal.
        if (item.className.empty()) item.className = predefinedClass(classOrd);
        unsigned textOrd = 0;
        item.text = c.szOrOrd(textOrd);
        const unsigned extra = c.u16();
        // Skips the item's creation data; otherwise the next item would be read from the middle of
        // it.
        c.take(extra);
        t.items.push_back(std::move(item));
    }
    if (!c.ok()) return std::nullopt;
    return t;
}

std::optional<MenuNode> parseMenuTemplate(std::span<const std::byte> bytes) {
    Cursor c(bytes);
    const std::uint16_t version = c.u16();
    const std::uint16_t offset = c.u16();
    if (!c.ok() || version != 0) return std::nullopt;
    // The offset counts from the end of these two words, so 0 puts the first item at byte 4.
    c.seek(4 + offset);
    MenuNode root;
    if (!parseMenuItems(c, root)) return std::nullopt;
    return root;
}

}  // namespace zo::platform
