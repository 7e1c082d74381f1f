// The Win32 window of the read-only rich-text view: it lays out the view's document at its
// client width, paints the display list with GDI, scrolls, selects and copies.
#pragma once
#include <windows.h>

class TDocViewEdit;

/// Registers the window class once and creates the view window as a child of `parent`, with
/// control id `id` and bounds in the parent's client pixels. The window shows `view`'s document
/// (not owned: the view must outlive the window). It has a single sunken border, takes the
/// keyboard focus in the tab order (WS_TABSTOP) and shows scroll bars when the document needs
/// them. Returns null when the window cannot be created.
HWND CreateDocViewWindow(HWND parent, int id, int x, int y, int width, int height,
                         TDocViewEdit& view);

/// Lays the document out again at the window's client width and repaints it; called after the
/// document changed (a load, a clear).
void DocViewWindowFormat(HWND window);
