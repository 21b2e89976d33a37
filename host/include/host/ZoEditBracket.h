// CZoEditBracket: one edit bracket of a part for the guard's lifetime, so that the
// bracket is closed on every way out of a change.
#pragma once

#include "host/ZoPart.h"

class CZoEditBracket {
public:
    explicit CZoEditBracket(CZoPart& part) : m_part(part) { m_part._startEdit(); }
    CZoEditBracket(const CZoEditBracket&) = delete;
    CZoEditBracket& operator=(const CZoEditBracket&) = delete;
    ~CZoEditBracket() { m_part._endEdit(); }

private:
    CZoPart& m_part;
};
