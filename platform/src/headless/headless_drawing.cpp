// Headless brushes and drawing targets: they keep the colours and modes they are
// given, so that tests can read what a dialog chose.
#include "headless_backend.h"
#include "platform/wintypes.h"

namespace zo::platform::headless {
namespace {
constexpr BrushId kStockBase = 0x10;  // stock brushes: kStockBase + index
constexpr std::uint32_t kButtonFace = 0xF0F0F0;
}  // namespace

BrushId HeadlessBackend::createSolidBrush(std::uint32_t colour) {
    const BrushId id = m_nextBrush++;
    m_brushes[id] = colour;
    return id;
}

void HeadlessBackend::deleteBrush(BrushId brush) { m_brushes.erase(brush); }

std::uint32_t HeadlessBackend::brushColour(BrushId brush) {
    auto it = m_brushes.find(brush);
    return it == m_brushes.end() ? 0 : it->second;
}

BrushId HeadlessBackend::stockBrush(int which) { return kStockBase + static_cast<BrushId>(which); }

std::uint32_t HeadlessBackend::dcSetTextColour(DcId dc, std::uint32_t colour) {
    auto& s = m_dcs[dc];
    const auto old = s.textColour;
    s.textColour = colour;
    return old;
}

std::uint32_t HeadlessBackend::dcTextColour(DcId dc) { return m_dcs[dc].textColour; }

int HeadlessBackend::dcSetBkMode(DcId dc, int mode) {
    auto& s = m_dcs[dc];
    const int old = s.bkMode;
    s.bkMode = mode;
    return old;
}

int HeadlessBackend::dcBkMode(DcId dc) { return m_dcs[dc].bkMode; }

std::uint32_t HeadlessBackend::dcSetBkColour(DcId dc, std::uint32_t colour) {
    auto& s = m_dcs[dc];
    const auto old = s.bkColour;
    s.bkColour = colour;
    return old;
}

void HeadlessBackend::dcFillSolidRect(DcId dc, const Rect&, std::uint32_t colour) {
    // Filling sets the background colour, as the real operation does.
    m_dcs[dc].bkColour = colour;
}

// The system's default: black text on the button face, and the button-face brush.
BrushId HeadlessBackend::defaultControlColour(WindowId, DcId dc, WindowId, unsigned) {
    dcSetTextColour(dc, 0);
    dcSetBkColour(dc, kButtonFace);
    static const BrushId face = createSolidBrush(kButtonFace);
    return face;
}

DcId HeadlessBackend::createProbeDc() {
    const DcId id = m_nextDc++;
    m_dcs[id] = DcState{};
    return id;
}

void HeadlessBackend::deleteProbeDc(DcId dc) { m_dcs.erase(dc); }

}  // namespace zo::platform::headless
