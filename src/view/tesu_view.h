#pragma once

#include "platform/docview.h"
#include "rules/position.h"
#include "rules/turn.h"
#include "view/tesu_doc.h"

#include <array>
#include <cstdint>

namespace tesu {

// The game view: draws the board, both hands and the texts, and runs the mouse dialogue
// through which two players select, move and drop pieces.
//
//     CTESUDoc doc;
//     CTESUView view;            // loads the fourteen piece images
//     view.SetDocument(&doc);
//     view.Create(parentWidget); // the first paint request draws the whole game
class CTESUView : public CView, public TurnState {
public:
    CTESUView();
    ~CTESUView() override;

    CTESUDoc* GetDocument() const { return static_cast<CTESUDoc*>(CView::GetDocument()); }
    // False when a piece image could not be loaded; a game must not start then.
    bool PieceImagesLoaded() const;

    void OnDraw(CDC* dc) override;
    CRect GetPreferredClientRect() const override;

    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnContextMenu(CWnd* window, CPoint point) override;

    // New Game: resets the turn state, the selection and the marks, the position, and
    // repaints the whole view.
    void OnNewGame();
    // Game End: ends the message loop with exit code 0 at once.
    void OnGameEnd();

    // Selection state.
    std::int32_t m_pieceSelected = 0;
    std::int32_t m_fromFile = 0;
    std::int32_t m_fromRank = 0;
    std::int32_t m_toFile = 0;
    std::int32_t m_toRank = 0;
    std::int32_t m_handSelected1 = 0;
    std::int32_t m_handCol1 = 0;
    std::int32_t m_handRow1 = 0;
    std::int32_t m_handSelected2 = 0;
    std::int32_t m_handCol2 = 0;
    std::int32_t m_handRow2 = 0;

    // Legal destinations of the current selection, board indexing.
    Marks m_legal{};

    // One image per piece code, index 2 * (kind - 1) + (owner - 1).
    std::array<CBitmap, 14> m_pieceImages;

    // Drawing on a context handed in by the caller.
    void DrawSideToMove(CDC* dc) const;
    void DrawTurnCounter(CDC* dc) const;
    void EraseCell(CDC* dc, int file, int rank) const;
    void EraseHandSlot(CDC* dc, int player, int col, int row) const;
    void DrawCellPiece(CDC* dc, int file, int rank);
    void DrawHandPiece(CDC* dc, int player, int col, int row);

    // Frames, each on a window context of its own.
    void FrameSelectedCell(int file, int rank);
    void UnframeSelectedCell();
    void FrameHandSlot(int player, int col, int row);
    void UnframeHandSlot1();
    void UnframeHandSlot2();
    void ClearLegalMarks();
    void FrameLegalMarks();

    // Marking of the current selection's destinations, framed at once.
    void MarkLegalDestinations();
    void MarkDropTargets();

    // Ends any selection, erasing its frames and marks.
    void CancelSelection();

protected:
    BOOL OnViewCmdMsg(UINT id, CCmdUI* ui) override;

private:
    void OnBoardPress(int file, int rank);
    void OnHandPress(int player, int col, int row);
    void MakeMove(int toFile, int toRank);
    void MakeDrop(int player, int col, int row, int toFile, int toRank);
    void ShowResult(GameResult result);
    void ShowContextMenu(CPoint screenPoint);
    void CopyPieceImage(CDC* dc, PieceCode code, CPoint origin);
    void FramePlace(CPoint origin, COLORREF color);
    void FrameMarkedCells(COLORREF color, bool clearMarks);
};

} // namespace tesu
