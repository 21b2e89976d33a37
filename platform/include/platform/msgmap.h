// Message maps: a class lists the messages and notifications it handles, each with
// a typed handler, between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP; a message not in
// a class's map goes to its base class's map. Both backends deliver every message
// through the same maps, so dialog code never knows which backend runs it.
//
//   class CMyDlg : public CDialog { ... DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_BN_CLICKED(IDC_ADD, &CMyDlg::OnAdd)             // void OnAdd()
//       ON_CBN_SELCHANGE(IDC_KIND, &CMyDlg::OnKindChanged)  // void ()
//       ON_EN_UPDATE(IDC_NAME, &CMyDlg::OnNameUpdate)       // void ()
//       ON_EN_CHANGE(IDC_NAME, &CMyDlg::OnNameChange)       // void ()
//       ON_NOTIFY(NM_DBLCLK, IDC_LIST, &CMyDlg::OnDblClk)   // void (NMHDR*, LRESULT*)
//       ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, &CMyDlg::OnItemChanged)
//       ON_WM_SIZE()                                        // void OnSize(UINT type, int cx, int cy)
//       ON_WM_DESTROY()                                     // void OnDestroy()
//       ON_WM_CTLCOLOR()                                    // HBRUSH OnCtlColor(CDC*, CWnd*, UINT ctlType)
//   END_MESSAGE_MAP()
#pragma once

#include "platform/wintypes.h"

class CWnd;
class CDC;

namespace zo::msgmap {

// Everything a handler may receive or answer.
struct Args {
    UINT message = 0;
    UINT code = 0;
    UINT id = 0;
    NMHDR* nmhdr = nullptr;
    LRESULT* result = nullptr;
    UINT sizeType = 0;
    int cx = 0;
    int cy = 0;
    CDC* dc = nullptr;
    CWnd* control = nullptr;
    UINT ctlType = 0;
    HBRUSH brush = nullptr;
};

using Thunk = void (*)(CWnd* target, Args& args);

template <typename F>
struct MemberOf;
template <typename C, typename R, typename... A>
struct MemberOf<R (C::*)(A...)> {
    using type = C;
};
template <auto F>
auto* target(CWnd* w) {
    return static_cast<typename MemberOf<decltype(F)>::type*>(w);
}

template <auto F>
void command(CWnd* w, Args&) { (target<F>(w)->*F)(); }
template <auto F>
void notify(CWnd* w, Args& a) { (target<F>(w)->*F)(a.nmhdr, a.result); }
template <auto F>
void size(CWnd* w, Args& a) { (target<F>(w)->*F)(a.sizeType, a.cx, a.cy); }
template <auto F>
void destroy(CWnd* w, Args&) { (target<F>(w)->*F)(); }
template <auto F>
void ctlColor(CWnd* w, Args& a) { a.brush = (target<F>(w)->*F)(a.dc, a.control, a.ctlType); }

}  // namespace zo::msgmap

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    zo::msgmap::Thunk pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const AFX_MSGMAP* GetThisMessageMap();      \
    const AFX_MSGMAP* GetMessageMap() const override;  \
                                                       \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                              \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }        \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                        \
        using ThisClass = theClass;                                                          \
        using TheBaseClass = baseClass;                                                      \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                  \
        {0, 0, 0, nullptr}};                                               \
        static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
        (void)sizeof(ThisClass);                                           \
        return &map;                                                       \
    }

#define ON_COMMAND(id, memberFxn) {WM_COMMAND, 0, static_cast<UINT>(id), &zo::msgmap::command<memberFxn>},
#define ON_CONTROL(code, id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), &zo::msgmap::command<memberFxn>},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_NOTIFY(code, id, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), &zo::msgmap::notify<memberFxn>},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, &zo::msgmap::size<&ThisClass::OnSize>},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, &zo::msgmap::destroy<&ThisClass::OnDestroy>},
#define ON_WM_CTLCOLOR() {WM_CTLCOLOR, 0, 0, &zo::msgmap::ctlColor<&ThisClass::OnCtlColor>},
