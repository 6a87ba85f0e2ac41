#pragma once

#include "platform/loop/ui_thread.h"
#include "platform/window/accessible_places.h"
#include "platform/window/docview.h"
#include "rules/position.h"
#include "rules/turn.h"
#include "view/game_history.h"
#include "view/layout.h"
#include "view/places.h"
#include "view/tesu_doc.h"
#include "view/view_keys.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tesu {

struct ComputerOpponent;

// The selection of the mouse dialogue; all 0 in Idle. At most one hand flag is 1, and only
// together with m_pieceSelected. Flags stay 0/1 in 32-bit fields, not bool, as in TurnState:
// all of the game's state is plain 32-bit integers.
struct ViewSelection {
    std::int32_t m_pieceSelected = 0; // a board piece or a hand piece is selected
    std::int32_t m_fromFile = 0;      // the selected board piece
    std::int32_t m_fromRank = 0;
    std::int32_t m_toFile = 0; // the cell of the last board press made during a selection
    std::int32_t m_toRank = 0;
    std::int32_t m_handSelected1 = 0; // the selection is a piece in player 1's hand
    std::int32_t m_handCol1 = 0;      // its slot
    std::int32_t m_handRow1 = 0;
    std::int32_t m_handSelected2 = 0; // the selection is a piece in player 2's hand
    std::int32_t m_handCol2 = 0;      // its slot
    std::int32_t m_handRow2 = 0;
};

// The game view: draws the board, both hands and the texts, and runs the mouse dialogue
// through which two players select, move and drop pieces.
//
//     CTESUDoc doc;
//     CTESUView view;            // loads the fourteen piece images
//     view.SetDocument(&doc);
//     view.Create(parentWidget); // the first paint request draws the whole game
class CTESUView : public CView, public AccessiblePlaces {
public:
    CTESUView();
    ~CTESUView() override;

    CTESUDoc* GetDocument() const { return static_cast<CTESUDoc*>(CView::GetDocument()); }
    // False when a piece image could not be loaded; a game must not start then.
    bool PieceImagesLoaded() const;

    // The game in progress, for reading.
    const TurnState& GetTurnState() const { return m_turnState; }
    const ViewSelection& GetSelection() const { return m_selection; }
    // Legal destinations of the current selection, board indexing.
    const Marks& GetLegalMarks() const { return m_legal; }
    // Continues from that turn state a game whose position the document was given; the
    // selection and the marks stay as they are, and the caller repaints.
    void SetTurnState(const TurnState& state) { m_turnState = state; }

    void OnDraw(CDC* dc) override;
    CRect GetPreferredClientRect() const override;

    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnContextMenu(CPoint point) override;
    // The keyboard dialogue: the arrows move the keyboard cursor over the places, Return and
    // Space press the place under it, Escape cancels as a right press does; KeyBindings() has
    // every key the view takes, and any other reaches Qt.
    bool TakesKey(UINT key) const override { return BindingOf(key) != nullptr; }
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    static std::span<const KeyBinding> KeyBindings();
    // The place under the keyboard cursor, none before the first key.
    std::optional<layout::PlaceIndex> GetCursorPlace() const { return m_cursorPlace; }

    // What a screen reader reads: each place, layout::PlaceOfIndex, and what it holds; the
    // status line, which says what the last key or press did.
    int AccessiblePlaceCount() const override;
    std::string AccessiblePlaceName(int place) const override;
    CRect AccessiblePlaceRect(int place) const override;
    bool AccessiblePlaceSelected(int place) const override;
    int AccessibleFocusPlace() const override {
        return m_cursorPlace ? m_cursorPlace->Value() : -1;
    }
    std::string AccessibleWindowName() const override;
    std::string AccessibleStatus() const override;

    // Has the words a screen reader is told made even while none listens, so that they can be
    // read where Qt has no accessibility bridge to switch on, such as its offscreen platform.
    void MakeWordsAlways() { m_wordsAlwaysMade = true; }
    // A menu of the frame's own, with these items, is about to show.
    void AnnounceMenuOpened(const std::string& items);

    // New Game: resets the turn state, the selection and the marks, the position, and
    // repaints the whole view.
    void OnNewGame();
    // Game End: ends the message loop with exit code 0 at once.
    void OnGameEnd();

    // The computer plays `player` (1 or 2) at `level`; 0 leaves the game to two people. Set
    // once, before the window shows; New Game keeps it.
    void SetComputerOpponent(int player, int level);
    int ComputerPlayer() const { return m_computerPlayer; }
    // The computer is thinking or making its move; the board takes no press meanwhile.
    bool ComputerBusy() const;
    // Whether anything of the engine has been made.
    bool EngineMade() const;
    // Where the view tells what it is busy with, for the status bar; empty when it is idle.
    void SetMessageSink(std::function<void(const std::string&)> sink) {
        m_messageSink = std::move(sink);
    }
    // Backspace: takes back the last play; against the computer, back to the player's
    // previous turn.
    void OnTakeBack();
    // H: the engine's choice for the side to move, its piece and its destination framed.
    void OnHint();
    const GameHistory& History() const { return m_history; }

protected:
    BOOL OnViewCmdMsg(UINT id, CCmdUI* ui) override;

private:
    // One player's fields of the selection.
    struct HandSelection {
        std::int32_t& selected;
        std::int32_t& col;
        std::int32_t& row;
    };
    HandSelection HandSelectionOf(int player);
    // The player whose hand piece is selected, or 0.
    int SelectedHandPlayer() const;

    // The mouse dialogue; a press of the left button, by the mouse, a key or the computer, at
    // a place or elsewhere.
    void Press(const layout::Place& place);
    void OnBoardPress(int file, int rank);
    void OnHandPress(int player, int col, int row);
    void SelectCell(int file, int rank);
    void MakeMove(int toFile, int toRank);
    void MakeDrop(int player, int col, int row, int toFile, int toRank);
    void ShowResult(GameResult result);
    void ShowContextMenu(CPoint screenPoint);
    // Ends any selection, erasing its frames and marks.
    void CancelSelection();
    // The cancel of a right press and of Escape: as CancelSelection, unless the computer holds
    // the board; false then.
    bool CancelByPlayer();

    // The computer, the takeback and the hint (view_computer.cpp).
    void BeforePlay(const Play& play);
    void AfterPlay();
    bool ComputerHoldsTheBoard() const;
    ComputerOpponent& Computer();
    void StartComputerTurn();
    void OnComputerAnswer(bool hasMove, const Play& play);
    void ComputerPress(const layout::Place& place);
    void StopComputer();
    void ShowHint(bool hasMove, const Play& play);
    // Erases a hint and ends a hint's search; whether there was either.
    bool ClearHint();
    void ShowMessage(std::string text);
    // A play in words, "Square d1 to d4" or "d1 to d4" without the kind.
    std::string PlayWords(const Position& before, int player, const Play& play, bool kind) const;
    // The move's announcement, said as the computer's when it made it.
    std::string SaidBy(std::string text) const;

    // The keyboard dialogue.
    static const KeyBinding* BindingOf(UINT key);
    // Whether an arrow or a press key finds the game going and the cursor shown; a key that
    // finds it hidden only shows it.
    bool CursorKeyReady();
    void MoveCursor(layout::Direction direction);
    void PressCursorPlace(bool repeated);
    void CancelByKey();
    void MoveCursorTo(layout::PlaceIndex place);
    layout::PlaceIndex StartingCursorPlace() const;

    // What a screen reader is told, when one listens, through the status line: what a
    // completed move or drop did, what any other press by key did or why it did nothing, an
    // arrow that found no place, Escape, the end of the game, New Game, the menu, and the
    // answers to L (the last move), W (where the side to move's pieces stand and what each
    // hand holds) and T (the side to move and the turn).
    void AnnounceMove(PieceCode mover, const Play& play, const MoveOutcome& outcome, bool arrived);
    void AnnouncePress(layout::PlaceIndex place, const ViewSelection& before);
    void AnnounceEdge();
    void AnnounceCancel(bool cancelled);
    void AnnounceGameOver();
    void AnnounceNewGame();
    void AnnounceMenu();
    void AnnounceLastMove();
    void AnnounceWhere();
    void AnnounceToMove();
    bool Heard() const;
    void Say(std::string text);
    std::string ToMoveText() const;
    std::string SelectionText(layout::PlaceIndex place) const;
    std::string WhereText() const;
    PieceCode CodeAt(layout::PlaceIndex place) const;

    // Marking of the current selection's destinations, framed at once.
    void MarkLegalDestinations();
    void MarkDropTargets();

    // Drawing on a context handed in by the caller.
    void DrawSideToMove(CDC* dc) const;
    void DrawTurnCounter(CDC* dc) const;
    void EraseCell(CDC* dc, int file, int rank) const;
    void EraseHandSlot(CDC* dc, int player, int col, int row) const;
    void DrawCellPiece(CDC* dc, int file, int rank);
    void DrawHandPiece(CDC* dc, int player, int col, int row);
    void CopyPieceImage(CDC* dc, PieceCode code, CPoint origin);
    void ClearLegalMarks(CDC& dc);

    // Frames, each on a window context of its own.
    void FrameSelectedCell(int file, int rank);
    void UnframeSelectedCell();
    void FrameHandSlot(int player, int col, int row);
    void UnframeHandSlot(int player);
    void ClearLegalMarks();
    void FrameLegalMarks();
    void FramePlace(CPoint origin, COLORREF color);
    void FrameMarkedCells(CDC& dc, COLORREF color, bool clearMarks);

    TurnState m_turnState;
    ViewSelection m_selection;
    Marks m_legal{};
    std::optional<layout::PlaceIndex> m_cursorPlace;
    // What the last move or drop did, in words; empty at the start of a game.
    std::string m_lastMoveText;
    // How the game ended, in words, once it has.
    std::string m_resultText;
    // What the status line said last; empty until it first says something.
    std::string m_spoken;
    bool m_wordsAlwaysMade = false;
    // One image per piece code, index 2 * (kind - 1) + (owner - 1).
    std::array<CBitmap, 14> m_pieceImages;
    GameHistory m_history;
    int m_computerPlayer = 0;
    int m_computerLevel = 8;
    std::unique_ptr<ComputerOpponent> m_computer; // null until the computer plays or hints
    std::function<void(const std::string&)> m_messageSink;
};

} // namespace tesu
