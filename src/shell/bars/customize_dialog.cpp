/*
 * Builds a modeless dialog for editing tool bars: it lists the bars, the buttons of the selected
 * bar, the commands by category and the user images. Bar, command and image rows carry an id or
 * index in Qt::UserRole, while a row of the button list is itself the index into the bar's
 * buttons. An edit copies the selected bar's button vector, changes the copy and hands it back
 * whole through ChangeButtons, which then refills the list and restores a selection. Handlers that
 * test m_filling ignore the signals raised while it is set, so code working inside Quietly
 * refreshes the lists explicitly afterwards.
 */
#include "shell/bars/customize_dialog.h"

#include "resources/resource.h"
#include "shell/bars/command_tool_bar.h"
#include "shell/bars/tool_bar_set.h"
#include "shell/commands/command_text.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace tesu {

namespace {

QPushButton* AddButton(QBoxLayout& layout, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    layout.addWidget(button);
    return button;
}

// The buddy ties the caption to its widget, so a mnemonic in the caption's text moves the focus
// there.
QLabel* Caption(UINT textId, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(LoadString(textId), parent);
    label->setBuddy(buddy);
    return label;
}

// A widget of a column, under its caption when it has one, taking stretch of the height to
// spare.
struct ColumnEntry {
    QWidget* widget;
    UINT caption = 0;
    int stretch = 0;
};

// The layout comes back without a parent; the caller has to add it to another layout, which then
// takes ownership. Captions belong to the parent widget from the start. An entry with stretch 1
// among entries with 0, such as the bar list above its buttons, takes all the spare height.
QLayout* Column(std::initializer_list<ColumnEntry> entries, QWidget* parent) {
    auto* column = new QVBoxLayout;
    for (const ColumnEntry& entry : entries) {
        if (entry.caption != 0)
            column->addWidget(Caption(entry.caption, entry.widget, parent));
        column->addWidget(entry.widget, entry.stretch);
    }
    return column;
}

} // namespace

// The order of the calls matters. User images and categories are filled before ConnectLists, so no
// handler runs on half-built contents. The combo box therefore picks its first category with
// nobody listening, which is why FillCommands is called explicitly at the end. The bars come after
// connecting because SelectBar relies on the row-change handler to fill the name field and the
// button list.
CustomizeDialog::CustomizeDialog(QWidget& parent, ToolBarSet& bars, UserBarMaker makeUserBar)
    : QDialog(&parent), m_bars(bars), m_makeUserBar(std::move(makeUserBar)),
      m_barList(new QListWidget(this)), m_name(new QLineEdit(this)), m_new(new QPushButton(this)),
      m_rename(new QPushButton(this)), m_delete(new QPushButton(this)),
      m_reset(new QPushButton(this)), m_buttonList(new QListWidget(this)),
      m_up(new QPushButton(this)), m_down(new QPushButton(this)), m_remove(new QPushButton(this)),
      m_separator(new QPushButton(this)), m_category(new QComboBox(this)),
      m_commandList(new QListWidget(this)), m_add(new QPushButton(this)),
      m_userImageList(new QListWidget(this)), m_assignImage(new QPushButton(this)),
      m_ownImage(new QPushButton(this)) {
    setWindowTitle(LoadString(IDS_CUSTOMIZE_CAPTION));
    setModal(false);
    LabelButtons();
    QPushButton* close = LayOut();
    FillUserImages();
    FillCategories();
    ConnectLists();
    ConnectButtons();
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    FillBars();
    // With no bars at all, id 0 finds no row and SelectBar leaves the list without a selection.
    SelectBar(m_bars.Bars().empty() ? 0 : m_bars.Bars().front()->BarId());
    FillCommands();
}

void CustomizeDialog::LabelButtons() {
    const std::pair<QPushButton*, UINT> labels[] = {
        {m_new, IDS_CUSTOMIZE_NEW},
        {m_rename, IDS_CUSTOMIZE_RENAME},
        {m_delete, IDS_CUSTOMIZE_DELETE},
        {m_reset, IDS_CUSTOMIZE_RESET},
        {m_up, IDS_CUSTOMIZE_UP},
        {m_down, IDS_CUSTOMIZE_DOWN},
        {m_remove, IDS_CUSTOMIZE_REMOVE},
        {m_separator, IDS_CUSTOMIZE_SEPARATOR},
        {m_add, IDS_CUSTOMIZE_ADD},
        {m_assignImage, IDS_CUSTOMIZE_ASSIGN_IMAGE},
        {m_ownImage, IDS_CUSTOMIZE_OWN_IMAGE},
    };
    for (const auto& [button, textId] : labels)
        button->setText(LoadString(textId));
    m_name->setMaxLength(64);
}

// Its captions and the close button are made in reading order, the order in which a screen
// reader lists the dialog's children.
QPushButton* CustomizeDialog::LayOut() {
    QLayout* bars = Column({{m_barList, IDS_CUSTOMIZE_BARS, 1},
                            {m_name, IDS_CUSTOMIZE_BAR_NAME},
                            {m_new},
                            {m_rename},
                            {m_delete},
                            {m_reset}},
                           this);
    QLayout* buttons = Column(
        {{m_buttonList, IDS_CUSTOMIZE_BUTTONS, 1}, {m_up}, {m_down}, {m_remove}, {m_separator}},
        this);
    QLayout* commands = Column(
        {{m_category, IDS_CUSTOMIZE_CATEGORY}, {m_commandList, IDS_CUSTOMIZE_COMMANDS, 1}, {m_add}},
        this);
    QLayout* images = ImageRow();
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    QPushButton* close = AddButton(*closeRow, LoadString(IDS_CUSTOMIZE_CLOSE), this);

    // Constructing the grid with the dialog as parent installs it as the dialog's layout; the
    // layouts added below become its children.
    auto* grid = new QGridLayout(this);
    grid->addLayout(bars, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addLayout(commands, 0, 2);
    grid->addWidget(Caption(IDS_CUSTOMIZE_USER_IMAGES, m_userImageList, this), 1, 0, 1, 3);
    grid->addLayout(images, 2, 0, 1, 3);
    grid->addLayout(closeRow, 3, 0, 1, 3);
    return close;
}

QLayout* CustomizeDialog::ImageRow() {
    auto* row = new QHBoxLayout;
    m_userImageList->setViewMode(QListView::IconMode);
    m_userImageList->setIconSize(QSize(16, 16));
    m_userImageList->setFlow(QListView::LeftToRight);
    m_userImageList->setMaximumHeight(60);
    row->addWidget(m_userImageList, 1);
    auto* imageButtons = new QVBoxLayout;
    imageButtons->addWidget(m_assignImage);
    imageButtons->addWidget(m_ownImage);
    row->addLayout(imageButtons);
    return row;
}

void CustomizeDialog::FillUserImages() {
    for (const QImage& image : m_bars.UserImages()) {
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString());
        // The count is read before the item is added, so it equals the image's index in
        // UserImages(): 0 for the first, 1 for the second. AssignUserImage later receives this
        // value.
        item->setData(Qt::UserRole, m_userImageList->count());
        m_userImageList->addItem(item);
    }
    m_userImageList->setEnabled(m_bars.HasUserImages());
}

// Categories appear in the order in which the commands first mention them, without duplicates, and
// the entry for all commands comes last.
void CustomizeDialog::FillCategories() {
    QStringList categories;
    for (const ButtonCommand& command : m_bars.Commands()) {
        if (!categories.contains(command.category))
            categories.append(command.category);
    }
    categories.append(LoadString(IDS_CUSTOMIZE_ALL_COMMANDS));
    m_category->addItems(categories);
}

void CustomizeDialog::ConnectLists() {
    connect(m_barList, &QListWidget::currentRowChanged, this, [this] {
        if (m_filling)
            return;
        // With no bar selected the name field keeps its text, but the button list is still
        // refilled and so becomes empty.
        if (const CommandToolBar* bar = m_bars.Bar(SelectedBar()))
            m_name->setText(bar->windowTitle());
        FillButtons();
    });
    connect(m_barList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // QListWidget reports every data change of an item, including those made while FillBarList
        // sets up a row. Without this guard, storing the id would arrive here before the check
        // mark is set, and the bar would be hidden.
        if (m_filling)
            return;
        if (CommandToolBar* bar = m_bars.Bar(item->data(Qt::UserRole).toUInt()))
            bar->setVisible(item->checkState() == Qt::Checked);
    });
    connect(m_buttonList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(m_category, &QComboBox::currentTextChanged, this, [this] { FillCommands(); });
    connect(m_commandList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(m_userImageList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(m_name, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    // Changes made on the bars themselves (a button moved with Alt) show here too.
    connect(&m_bars, &ToolBarSet::BarsChanged, this, [this] {
        if (m_filling)
            return;
        // Refilling clears both lists, so the selection is remembered first. If the bar has gone,
        // SelectBar falls back to the first row, and SelectButton limits the index to the rows
        // that remain.
        const UINT bar = SelectedBar();
        const int button = SelectedButton();
        FillBars();
        SelectBar(bar);
        SelectButton(button);
    });
}

void CustomizeDialog::ConnectButtons() {
    connect(m_new, &QPushButton::clicked, this, &CustomizeDialog::CreateToolBar);
    connect(m_rename, &QPushButton::clicked, this, &CustomizeDialog::RenameToolBar);
    connect(m_delete, &QPushButton::clicked, this, &CustomizeDialog::DeleteToolBar);
    connect(m_reset, &QPushButton::clicked, this, &CustomizeDialog::ResetToolBar);
    connect(m_up, &QPushButton::clicked, this, [this] { MoveButton(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveButton(1); });
    connect(m_remove, &QPushButton::clicked, this, &CustomizeDialog::RemoveButton);
    connect(m_separator, &QPushButton::clicked, this, &CustomizeDialog::InsertSeparator);
    connect(m_add, &QPushButton::clicked, this, &CustomizeDialog::AddCommand);
    connect(m_assignImage, &QPushButton::clicked, this, [this] {
        if (const QListWidgetItem* item = m_userImageList->currentItem())
            AssignUserImage(item->data(Qt::UserRole).toInt());
    });
    // -1 means no user image, which gives the button back its command's own image.
    connect(m_ownImage, &QPushButton::clicked, this, [this] { AssignUserImage(-1); });
}

// Returns 0 when no row is current; the other methods treat 0 as "no bar".
UINT CustomizeDialog::SelectedBar() const {
    const QListWidgetItem* item = m_barList->currentItem();
    return item != nullptr ? item->data(Qt::UserRole).toUInt() : 0;
}

// The row equals the index in the bar's Buttons(), since FillButtons adds one row per button,
// separators included. It is -1 when nothing is selected.
int CustomizeDialog::SelectedButton() const {
    return m_buttonList->currentRow();
}

// Returns a copy, so callers can edit it freely; the bar changes only when ChangeButtons passes
// the vector on. Without a selected bar it is empty.
std::vector<BarButton> CustomizeDialog::SelectedBarButtons() const {
    const CommandToolBar* bar = m_bars.Bar(SelectedBar());
    return bar != nullptr ? bar->Buttons() : std::vector<BarButton>{};
}

// Changing the current row triggers the handler that refills the button list. An id that is not
// listed selects the first row, or none if the list is empty.
void CustomizeDialog::SelectBar(UINT barId) {
    for (int row = 0; row < m_barList->count(); ++row) {
        if (m_barList->item(row)->data(Qt::UserRole).toUInt() == barId) {
            m_barList->setCurrentRow(row);
            return;
        }
    }
    m_barList->setCurrentRow(m_barList->count() > 0 ? 0 : -1);
}

// An index past the end selects the last row: index 4 with 4 rows gives 3. In an empty list the
// result is -1, no selection.
void CustomizeDialog::SelectButton(int index) {
    m_buttonList->setCurrentRow(std::min(index, m_buttonList->count() - 1));
}

// The change of text makes the handler refill the command list. A text that is not among the
// entries leaves the choice as it was.
void CustomizeDialog::SelectCategory(const QString& category) {
    m_category->setCurrentText(category);
}

// Searches only the commands now listed, so the category has to be chosen first; a command outside
// it clears the selection.
void CustomizeDialog::SelectCommand(UINT id) {
    for (int row = 0; row < m_commandList->count(); ++row) {
        if (m_commandList->item(row)->data(Qt::UserRole).toUInt() == id) {
            m_commandList->setCurrentRow(row);
            return;
        }
    }
    m_commandList->setCurrentRow(-1);
}

// Rebuilding drops the current row, so callers follow this with SelectBar.
void CustomizeDialog::FillBars() {
    Quietly([this] { FillBarList(); });
    FillButtons();
}

void CustomizeDialog::FillBarList() {
    m_barList->clear();
    for (const CommandToolBar* bar : m_bars.Bars()) {
        auto* item = new QListWidgetItem(bar->windowTitle(), m_barList);
        item->setData(Qt::UserRole, bar->BarId());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The bar's toggle action is read because isVisible() would also be false while the frame
        // itself is not shown.
        item->setCheckState(bar->toggleViewAction()->isChecked() ? Qt::Checked : Qt::Unchecked);
    }
}

void CustomizeDialog::FillButtons() {
    // The row is kept across the refill and limited to the new length: row 5 becomes 2 for a bar
    // with three buttons, and -1 stays -1.
    const int row = m_buttonList->currentRow();
    m_buttonList->clear();
    for (const BarButton& button : SelectedBarButtons()) {
        if (button.IsSeparator()) {
            m_buttonList->addItem(LoadString(IDS_CUSTOMIZE_SEPARATOR_ENTRY));
            continue;
        }
        // A button whose command is not found still gets a row, with an empty label, so that rows
        // and button indices stay in step.
        const ButtonCommand* command = m_bars.FindCommand(button.id);
        m_buttonList->addItem(new QListWidgetItem(m_bars.ButtonIcon(button),
                                                  command != nullptr ? command->label : QString()));
    }
    m_buttonList->setCurrentRow(std::min(row, m_buttonList->count() - 1));
    // Called directly because the current row may end up unchanged, in which case no signal would
    // bring the buttons up to date.
    UpdateButtons();
}

void CustomizeDialog::FillCommands() {
    const QString category = m_category->currentText();
    m_commandList->clear();
    for (const ButtonCommand& command : m_bars.Commands()) {
        if (category != LoadString(IDS_CUSTOMIZE_ALL_COMMANDS) && command.category != category)
            continue;
        // The icon is asked for with the default userImage of -1, so the list shows the command's
        // own image. Passing the list to the constructor appends the item.
        auto* item = new QListWidgetItem(m_bars.ButtonIcon(BarButton{command.id}), command.label,
                                         m_commandList);
        item->setData(Qt::UserRole, command.id);
    }
    UpdateButtons();
}

// Works out every enabled state from the current selections and the name field, so it can be
// called after any change, in any order.
void CustomizeDialog::UpdateButtons() {
    const UINT bar = SelectedBar();
    const std::vector<BarButton> buttons = SelectedBarButtons();
    const int button = SelectedButton();
    // The upper bound is needed: when another bar is selected, setting the name field runs this
    // method before the button list is refilled. Row 7 of the old bar may then meet a new bar with
    // three buttons.
    const bool commandButton = button >= 0 && button < static_cast<int>(buttons.size()) &&
                               !buttons[static_cast<std::size_t>(button)].IsSeparator();
    m_new->setEnabled(m_bars.FreeUserToolBarCount() > 0);
    const QString name = m_name->text().trimmed();
    m_rename->setEnabled(m_bars.IsUserToolBar(bar) && !name.isEmpty() &&
                         !m_bars.IsTitleTaken(name, bar));
    m_delete->setEnabled(m_bars.IsUserToolBar(bar));
    m_reset->setEnabled(bar != 0);
    m_up->setEnabled(button > 0);
    m_down->setEnabled(button >= 0 && button + 1 < static_cast<int>(buttons.size()));
    m_remove->setEnabled(button >= 0);
    m_separator->setEnabled(bar != 0);
    m_add->setEnabled(bar != 0 && m_commandList->currentItem() != nullptr);
    m_assignImage->setEnabled(commandButton && m_userImageList->currentItem() != nullptr);
    // commandButton comes first so that the vector is indexed only after the range check has
    // passed.
    m_ownImage->setEnabled(commandButton &&
                           buttons[static_cast<std::size_t>(button)].userImage >= 0);
}

// The list is refilled from the bar after the change, and only then is the row selected, since the
// index refers to the new arrangement.
void CustomizeDialog::ChangeButtons(std::vector<BarButton> buttons, int selected) {
    Quietly([&] { m_bars.SetButtons(SelectedBar(), std::move(buttons)); });
    FillButtons();
    SelectButton(selected);
}

void CustomizeDialog::AddCommand() {
    if (const QListWidgetItem* item = m_commandList->currentItem())
        InsertButton(BarButton{item->data(Qt::UserRole).toUInt()});
}

void CustomizeDialog::InsertSeparator() {
    // A default BarButton has id 0, which marks a separator.
    InsertButton(BarButton{});
}

// A new button goes after the selected one, or at the end when none is selected.
void CustomizeDialog::InsertButton(BarButton button) {
    if (SelectedBar() == 0)
        return;
    std::vector<BarButton> buttons = SelectedBarButtons();
    // With button 2 of 5 selected the new one goes to index 3; with none selected it goes to 5,
    // the end. The new button becomes the selected one.
    const int at = SelectedButton() >= 0 ? SelectedButton() + 1 : static_cast<int>(buttons.size());
    buttons.insert(buttons.begin() + at, button);
    ChangeButtons(std::move(buttons), at);
}

void CustomizeDialog::RemoveButton() {
    std::vector<BarButton> buttons = SelectedBarButtons();
    const int at = SelectedButton();
    if (at < 0 || at >= static_cast<int>(buttons.size()))
        return;
    buttons.erase(buttons.begin() + at);
    // The same index now names the button that followed the removed one. After removing the last
    // of four, index 3 is limited to 2, so repeated removal keeps working.
    ChangeButtons(std::move(buttons), at);
}

void CustomizeDialog::MoveButton(int step) {
    std::vector<BarButton> buttons = SelectedBarButtons();
    const int from = SelectedButton();
    const int to = from + step;
    // The test of from is needed besides that of to: with nothing selected, from is -1 and a step
    // of 1 gives to = 0, which would pass as a valid target.
    if (from < 0 || to < 0 || to >= static_cast<int>(buttons.size()))
        return;
    std::swap(buttons[static_cast<std::size_t>(from)], buttons[static_cast<std::size_t>(to)]);
    ChangeButtons(std::move(buttons), to);
}

void CustomizeDialog::AssignUserImage(int image) {
    std::vector<BarButton> buttons = SelectedBarButtons();
    const int at = SelectedButton();
    // Separators take no image. The size is cast to int so that an image of -1 compares as a
    // negative number and passes, instead of turning into a huge unsigned value.
    if (at < 0 || at >= static_cast<int>(buttons.size()) ||
        buttons[static_cast<std::size_t>(at)].IsSeparator() ||
        image >= static_cast<int>(m_bars.UserImages().size()))
        return;
    buttons[static_cast<std::size_t>(at)].userImage = std::max(image, -1);
    ChangeButtons(std::move(buttons), at);
}

void CustomizeDialog::CreateToolBar() {
    QString name = m_name->text().trimmed();
    // A usable name typed by the user skips the loop. Otherwise numbered names are tried from 1
    // until one is free: if number 1 is taken, number 2 is next. The resource text needs a place
    // marker for the number, or each attempt would give the same name.
    for (int n = 1; name.isEmpty() || m_bars.IsTitleTaken(name); ++n)
        name = LoadString(IDS_CUSTOMIZE_USER_BAR_NAME).arg(n);
    const CommandToolBar* bar = Quietly([&] { return m_makeUserBar(name); });
    // The maker may return null; the lists then stay as they are.
    if (bar == nullptr)
        return;
    FillBars();
    SelectBar(bar->BarId());
}

void CustomizeDialog::RenameToolBar() {
    const UINT bar = SelectedBar();
    const bool renamed = Quietly([&] { return m_bars.RenameToolBar(bar, m_name->text()); });
    if (!renamed)
        return;
    FillBars();
    // The id still identifies the bar after the rename, and selecting it again loads its title
    // into the name field.
    SelectBar(bar);
}

void CustomizeDialog::DeleteToolBar() {
    const bool deleted = Quietly([this] { return m_bars.DeleteToolBar(SelectedBar()); });
    if (!deleted)
        return;
    FillBars();
    // The deleted bar's id is gone, so 0 is passed to make SelectBar fall back to the first
    // remaining bar.
    SelectBar(0);
}

void CustomizeDialog::ResetToolBar() {
    const UINT bar = SelectedBar();
    if (bar == 0)
        return;
    Quietly([&] { m_bars.ResetToolBar(bar); });
    // The bar list is not rebuilt here, so the bar stays selected and only its buttons need
    // refilling.
    FillButtons();
}

} // namespace tesu
