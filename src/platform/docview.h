#pragma once

// The document and view pair: the document holds the data, the view shows it and takes input.

#include "platform/window.h"

namespace tesu {

class CDocument {
public:
    CDocument() = default;
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // The framework's new-document notification.
    virtual BOOL OnNewDocument() { return TRUE; }
};

class CView : public CWnd {
public:
    CDocument* GetDocument() const { return m_document; }
    void SetDocument(CDocument* document) { m_document = document; }

    // Draws the whole view; called for every paint request.
    virtual void OnDraw(CDC* dc) = 0;
    void OnPaint(CDC* paintDC) override { OnDraw(paintDC); }

private:
    CDocument* m_document = nullptr;
};

} // namespace tesu
