// CWnd: a window of the layer. An object is bound to one backend window (its
// handle m_hWnd); handlers in the message maps of its class receive that window's
// messages. A control reached through GetDlgItem without being bound by the dialog
// is wrapped by a temporary CWnd that the layer owns until the window is destroyed.
#pragma once

#include "platform/cstring.h"
#include "platform/msgmap.h"
#include "platform/wintypes.h"

class CDC;
class CDataExchange;

class CWnd {
public:
    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object bound to a window, or a temporary wrapper for it; null for no window.
    static CWnd* FromHandle(HWND window);
    // The object bound to a window, or null.
    static CWnd* FromHandlePermanent(HWND window);
    // Binds this object to an existing window (a control of a dialog).
    BOOL Attach(HWND window);
    HWND Detach();
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    // A plain top-level window, e.g. the host's frame that parents property dialogs.
    // A window created hidden appears with ShowWindow, once it has what it shows.
    BOOL CreateTopLevel(LPCTSTR caption, int width, int height, BOOL visible = TRUE);
    virtual BOOL DestroyWindow();

    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    DWORD GetStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;

    CWnd* SetFocus();
    static CWnd* GetFocus();

    void GetClientRect(CRect* rect) const;
    void GetWindowRect(CRect* rect) const;
    void ScreenToClient(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    void ClientToScreen(CRect* rect) const;
    void ClientToScreen(CPoint* point) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const CRect* rect, BOOL repaint = TRUE);
    void Invalidate(BOOL erase = TRUE);

    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    // Moves data between the controls and the members (save: controls to members).
    BOOL UpdateData(BOOL save = TRUE);

    // You might override these.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual void DoDataExchange(CDataExchange* dx);
    virtual void PostNcDestroy();

    // Not intended to be overridden: the layer's entry for one message.
    bool zoDeliver(zo::msgmap::Args& args);
    // Called by the layer once the window is gone.
    void zoWindowGone();

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlType);

    virtual const AFX_MSGMAP* GetMessageMap() const;

public:
    static const AFX_MSGMAP* GetThisMessageMap();
};

// The application's main window (the host's frame); may be null.
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* window);
// The caption of message boxes without one.
void AfxSetAppName(LPCTSTR name);
LPCTSTR AfxGetAppName();

int GetSystemMetrics(int index);
SHORT GetKeyState(int virtualKey);
