#pragma once

// The customize dialog of the bars: the user adds, removes and reorders the buttons of any
// tool bar, picks a user image for a button, and creates, renames, deletes and resets tool
// bars of the user's own. It is modeless; every change shows on the bars at once.

#include "platform/types/basic_types.h"

#include <QDialog>
#include <QScopedValueRollback>
#include <functional>
#include <vector>

class QComboBox;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tesu {

class CommandToolBar;
class ToolBarSet;
struct BarButton;

class CustomizeDialog : public QDialog {
    Q_OBJECT

public:
    // Makes a tool bar of the user's own with the given title, as its owner sets such bars up;
    // null when no more can be made.
    using UserBarMaker = std::function<CommandToolBar*(const QString& title)>;

    // Over parent, on bars; New makes its bars with makeUserBar.
    CustomizeDialog(QWidget& parent, ToolBarSet& bars, UserBarMaker makeUserBar);

    // The operations behind the dialog's buttons, on the selected bar and button.
    void SelectBar(UINT barId);
    void SelectButton(int index);
    void SelectCategory(const QString& category);
    void SelectCommand(UINT id);
    void AddCommand();
    void InsertSeparator();
    void RemoveButton();
    void MoveButton(int step);
    void AssignUserImage(int image);
    void CreateToolBar();
    void RenameToolBar();
    void DeleteToolBar();
    void ResetToolBar();

    UINT SelectedBar() const;
    int SelectedButton() const;
    QLineEdit* NameEdit() const { return m_name; }
    QListWidget* BarList() const { return m_barList; }
    QListWidget* ButtonList() const { return m_buttonList; }
    QListWidget* CommandList() const { return m_commandList; }
    QListWidget* UserImageList() const { return m_userImageList; }
    QPushButton* NewButton() const { return m_new; }

private:
    // The parts of making the dialog, in the order it is made.
    void LabelButtons();
    QPushButton* LayOut(); // returns the close button
    QLayout* ImageRow();
    void FillUserImages();
    void FillCategories();
    void ConnectLists();
    void ConnectButtons();

    void FillBars();
    void FillBarList();
    void FillButtons();
    void FillCommands();
    void UpdateButtons();
    std::vector<BarButton> SelectedBarButtons() const;
    void ChangeButtons(std::vector<BarButton> buttons, int selected);
    void InsertButton(BarButton button);

    // Runs change with the dialog deaf to the bars' signals it causes itself.
    template <typename Change> auto Quietly(Change change) {
        const QScopedValueRollback filling(m_filling, true);
        return change();
    }

    ToolBarSet& m_bars;
    UserBarMaker m_makeUserBar;
    QListWidget* m_barList;
    QLineEdit* m_name;
    QPushButton* m_new;
    QPushButton* m_rename;
    QPushButton* m_delete;
    QPushButton* m_reset;
    QListWidget* m_buttonList;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_remove;
    QPushButton* m_separator;
    QComboBox* m_category;
    QListWidget* m_commandList;
    QPushButton* m_add;
    QListWidget* m_userImageList;
    QPushButton* m_assignImage;
    QPushButton* m_ownImage;
    bool m_filling = false;
};

} // namespace tesu
