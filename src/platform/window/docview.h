#pragma once

// The document and view pair: the document holds the data, the view shows it and takes input.

#include "platform/window/window.h"

namespace tesu {

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
};

class CView : public CWnd {
public:
    CDocument* GetDocument() const { return m_document; }
    void SetDocument(CDocument* document) { m_document = document; }

    // Draws the whole view; called for every paint request.
    virtual void OnDraw(CDC* dc) = 0;
    void OnPaint(CDC* paintDC) override { OnDraw(paintDC); }
    // A view offers a command to itself, then to its document.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override {
        if (OnViewCmdMsg(id, ui))
            return TRUE;
        return m_document != nullptr && m_document->OnCmdMsg(id, ui);
    }

protected:
    // The commands the view itself holds.
    virtual BOOL OnViewCmdMsg(UINT id, CCmdUI* ui) {
        (void)id;
        (void)ui;
        return FALSE;
    }

private:
    CDocument* m_document = nullptr;
};

} // namespace tesu
