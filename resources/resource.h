#pragma once

// Ids of the program's resources and commands. The framework-defined ones keep the framework's
// numbers, so that ids stored in the profile (bar layouts, user tool bars) stay meaningful.

#include "platform/types/basic_types.h"

namespace tesu {

// Menu, accelerator and tool bar of the frame; the 24-bit tool bar; the context menu.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_MAINFRAME_256 = 129;
constexpr UINT IDR_POPUP_EDIT = 119;
// The document template string shares the frame's id, as the template is made with it.
constexpr UINT IDR_DOCUMENT_TEMPLATE = IDR_MAINFRAME;

constexpr UINT IDD_ABOUTBOX = 100;

// Strings.
constexpr UINT IDP_OLE_INIT_FAILED = 100;
constexpr UINT IDS_TOOLBAR_STANDARD = 124;
constexpr UINT IDS_TOOLBAR_CUSTOMIZE = 125;
constexpr UINT IDS_EDIT_MENU = 306;
constexpr UINT AFX_IDS_APP_TITLE = 57344;
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;

// The texts of the game view, with "%1" where the turn number goes.
constexpr UINT IDS_VIEW_BANNER = 310;
constexpr UINT IDS_TURN_COUNTER = 311;
constexpr UINT IDS_PLAYER1_LABEL = 312;
constexpr UINT IDS_PLAYER2_LABEL = 313;
constexpr UINT IDS_PLAYER1_TO_MOVE = 314;
constexpr UINT IDS_PLAYER2_TO_MOVE = 315;
// The result messages of a game's end.
constexpr UINT IDS_PLAYER1_WINS = 320;
constexpr UINT IDS_PLAYER2_WINS = 321;
constexpr UINT IDS_DRAWN_GAME = 322;
// Why the program cannot start or cannot open or save a file; "%1" is the file, "%2" why.
constexpr UINT IDS_NO_PIECE_IMAGES = 330;
constexpr UINT IDS_NO_GAME_WINDOW = 331;
constexpr UINT IDS_CANNOT_OPEN_FILE = 332;
constexpr UINT IDS_CANNOT_SAVE_FILE = 333;
constexpr UINT IDS_FILE_NOT_FOUND = 334;
constexpr UINT IDS_FILE_IS_FOLDER = 335;
constexpr UINT IDS_FILE_NOT_REGULAR = 336;
constexpr UINT IDS_FILE_NOT_READABLE = 337;
constexpr UINT IDS_FILE_IS_PROFILE = 338;
// The About box; "%1" is the version.
constexpr UINT IDS_ABOUT_TITLE = 340;
constexpr UINT IDS_ABOUT_VERSION = 341;
constexpr UINT IDS_ABOUT_OK = 342;
// Why no window can be opened, said on the terminal before Qt starts; "%1" is the display.
constexpr UINT IDS_NO_DISPLAY_SET = 350;
constexpr UINT IDS_CANNOT_OPEN_DISPLAY = 351;
constexpr UINT IDS_NO_RUNTIME_DIR = 352;
constexpr UINT IDS_WAYLAND_PATH_TOO_LONG = 353;
constexpr UINT IDS_WAYLAND_SOCKET_FAILED = 354;
constexpr UINT IDS_NO_WAYLAND_DISPLAY = 355;
constexpr UINT IDS_NO_COMPOSITOR = 356;
// The command line's help and its mistakes; "%1" is the argument concerned.
constexpr UINT IDS_USAGE = 360;
constexpr UINT IDS_HELP = 361;
constexpr UINT IDS_TRY_HELP = 362;
constexpr UINT IDS_UNKNOWN_OPTION = 363;
constexpr UINT IDS_OPTION_NEEDS_VALUE = 364;
constexpr UINT IDS_ONE_FILE_ONLY = 365;
constexpr UINT IDS_NOT_WITH_ENGINE = 366;
constexpr UINT IDS_BAD_OPTION_VALUE = 367; // %1 the option, %2 its value
// The file dialogs.
constexpr UINT IDS_ALL_FILES = 370;
constexpr UINT IDS_OPEN_TITLE = 371;
constexpr UINT IDS_SAVE_AS_TITLE = 372;
// The print command's name, which has no prompt string of its own.
constexpr UINT IDS_PRINT_LABEL = 373;
// Why Qt could not open a window; "%1" is the platform or plugin, "%2" what is installed or
// Qt's own words.
constexpr UINT IDS_NO_PLATFORM_PLUGIN = 374;
constexpr UINT IDS_PLATFORM_PLUGIN_FAILED = 375;
constexpr UINT IDS_PLATFORM_FAILED = 376;
constexpr UINT IDS_PLUGINS_INSTALLED = 377;
// A stored layout passed over; "%1" is the settings file, "%2" the entry, "%3" its section.
constexpr UINT IDS_DAMAGED_LAYOUT = 378;
// The status bar's message while the computer thinks.
constexpr UINT IDS_COMPUTER_THINKING = 379;

// The customize dialog: its caption, captions of its lists, buttons and list entries.
constexpr UINT IDS_CUSTOMIZE_CAPTION = 400;
constexpr UINT IDS_CUSTOMIZE_BARS = 401;
constexpr UINT IDS_CUSTOMIZE_BAR_NAME = 402;
constexpr UINT IDS_CUSTOMIZE_NEW = 403;
constexpr UINT IDS_CUSTOMIZE_RENAME = 404;
constexpr UINT IDS_CUSTOMIZE_DELETE = 405;
constexpr UINT IDS_CUSTOMIZE_RESET = 406;
constexpr UINT IDS_CUSTOMIZE_BUTTONS = 407;
constexpr UINT IDS_CUSTOMIZE_UP = 408;
constexpr UINT IDS_CUSTOMIZE_DOWN = 409;
constexpr UINT IDS_CUSTOMIZE_REMOVE = 410;
constexpr UINT IDS_CUSTOMIZE_SEPARATOR = 411;
constexpr UINT IDS_CUSTOMIZE_CATEGORY = 412;
constexpr UINT IDS_CUSTOMIZE_COMMANDS = 413;
constexpr UINT IDS_CUSTOMIZE_ADD = 414;
constexpr UINT IDS_CUSTOMIZE_USER_IMAGES = 415;
constexpr UINT IDS_CUSTOMIZE_ASSIGN_IMAGE = 416;
constexpr UINT IDS_CUSTOMIZE_OWN_IMAGE = 417;
constexpr UINT IDS_CUSTOMIZE_CLOSE = 418;
constexpr UINT IDS_CUSTOMIZE_ALL_COMMANDS = 419;
constexpr UINT IDS_CUSTOMIZE_SEPARATOR_ENTRY = 420;
constexpr UINT IDS_CUSTOMIZE_USER_BAR_NAME = 421; // %1: the bar's number

// What a screen reader reads of the game view: the words and the sentences they make, all in
// one place.
constexpr UINT IDS_ACC_VIEW = 430;
constexpr UINT IDS_ACC_SLOT = 432; // %1 player, %2 slot in reading order
constexpr UINT IDS_ACC_EMPTY = 433;
constexpr UINT IDS_ACC_PIECE = 434;       // %1 player, %2 kind
constexpr UINT IDS_ACC_DESTINATION = 435; // %1 the place's name
constexpr UINT IDS_ACC_KIND_FIRST = 436;  // the kinds' names, Ring to Horse
constexpr UINT IDS_ACC_MOVE = 443;        // %1 piece, %2 from, %3 to
constexpr UINT IDS_ACC_CAPTURE = 444;     // %1 the move, %2 the piece taken
constexpr UINT IDS_ACC_PROMOTION = 445;   // %1 the move, %2 the new kind
constexpr UINT IDS_ACC_ARRIVAL = 446;     // %1 the move
constexpr UINT IDS_ACC_STATUS = 447;      // %1 what happened, %2 what follows
constexpr UINT IDS_ACC_PLACE = 448;       // %1 the place, %2 what stands there
constexpr UINT IDS_ACC_TO_MOVE = 449;     // %1 side to move, %2 turn
constexpr UINT IDS_ACC_KEY_ON = 450;      // %1 a lock key's indicator
constexpr UINT IDS_ACC_KEY_OFF = 451;
constexpr UINT IDS_ACC_DROP = 452;           // %1 piece, %2 to
constexpr UINT IDS_ACC_SELECTED_PLACE = 453; // %1 the place's name
constexpr UINT IDS_ACC_SELECTION = 454;      // %1 kind, %2 its moves
constexpr UINT IDS_ACC_MOVES = 455;          // %1 how many, %2 the squares
constexpr UINT IDS_ACC_ONE_MOVE = 456;       // %1 the square
constexpr UINT IDS_ACC_NO_MOVES = 457;
constexpr UINT IDS_ACC_LIST = 458;             // %1 the list so far, %2 the next item
constexpr UINT IDS_ACC_WIN_CAPTURE = 459;      // %1 player
constexpr UINT IDS_ACC_WIN_ARRIVAL = 460;      // %1 player
constexpr UINT IDS_ACC_DRAW = 461;             // %1 the turn
constexpr UINT IDS_ACC_GAME_OVER = 462;        // %1 the result
constexpr UINT IDS_ACC_NEW_GAME = 463;         // %1 side to move
constexpr UINT IDS_ACC_EDGE = 464;             // %1 the place's name
constexpr UINT IDS_ACC_NOT_DESTINATION = 465;  // %1 the place
constexpr UINT IDS_ACC_NOT_YOURS = 466;        // %1 the place's name
constexpr UINT IDS_ACC_NOTHING_THERE = 467;    // %1 the place
constexpr UINT IDS_ACC_ALREADY_SELECTED = 468; // %1 the place's name
constexpr UINT IDS_ACC_CANCELLED = 469;
constexpr UINT IDS_ACC_NOTHING_SELECTED = 470;
constexpr UINT IDS_ACC_NO_MOVE_YET = 471;
constexpr UINT IDS_ACC_LAST_MOVE = 472; // %1 the move
constexpr UINT IDS_ACC_PIECES = 473;    // %1 player, %2 the list
constexpr UINT IDS_ACC_PIECE_AT = 474;  // %1 kind, %2 square
constexpr UINT IDS_ACC_HAND = 475;      // %1 player, %2 the list
constexpr UINT IDS_ACC_MENU_OPENED = 476;
constexpr UINT IDS_ACC_NOT_YOUR_HAND = 477;     // %1 player
constexpr UINT IDS_ACC_BOX_ARRIVAL = 478;       // %1 the move
constexpr UINT IDS_ACC_MENU_ITEMS_OPENED = 479; // %1 the menu's items
// The computer's moves, takebacks and hints.
constexpr UINT IDS_ACC_COMPUTER_MOVE = 490; // %1 the move's announcement
constexpr UINT IDS_ACC_TOOK_BACK = 491;     // %1 the plays taken back
constexpr UINT IDS_ACC_HINT = 492;          // %1 the play
constexpr UINT IDS_ACC_PLAY_SQUARES = 493;  // %1 from, %2 to
constexpr UINT IDS_ACC_PLAY_KIND = 494;     // %1 kind, %2 the squares
constexpr UINT IDS_ACC_PLAY_DROP = 495;     // %1 kind, %2 square
constexpr UINT IDS_ACC_TAKEN_LIST = 496;    // %1, %2 two items

// Visual styles. 211 to 214 have no menu item; they can only come from a stored profile.
constexpr UINT ID_VIEW_APPLOOK_WIN_2000 = 205;
constexpr UINT ID_VIEW_APPLOOK_OFF_XP = 206;
constexpr UINT ID_VIEW_APPLOOK_WIN_XP = 207;
constexpr UINT ID_VIEW_APPLOOK_OFF_2003 = 208;
constexpr UINT ID_VIEW_APPLOOK_VS_2005 = 209;
constexpr UINT ID_VIEW_APPLOOK_VS_2008 = 210;
constexpr UINT ID_VIEW_APPLOOK_OFF_2007_BLUE = 215;
constexpr UINT ID_VIEW_APPLOOK_OFF_2007_BLACK = 216;
constexpr UINT ID_VIEW_APPLOOK_OFF_2007_SILVER = 217;
constexpr UINT ID_VIEW_APPLOOK_OFF_2007_AQUA = 218;
constexpr UINT ID_VIEW_APPLOOK_WINDOWS_7 = 219;
constexpr UINT ID_VIEW_APPLOOK_FIRST = ID_VIEW_APPLOOK_WIN_2000;
constexpr UINT ID_VIEW_APPLOOK_LAST = ID_VIEW_APPLOOK_WINDOWS_7;

constexpr UINT ID_VIEW_CUSTOMIZE = 126;

// Piece images: resource IDB_PIECE_FIRST + 2 * (kind - 1) + (owner - 1).
constexpr UINT IDB_PIECE_FIRST = 313;
constexpr UINT IDB_PIECE_LAST = 326;
constexpr UINT IDB_PIECE_COUNT = IDB_PIECE_LAST - IDB_PIECE_FIRST + 1;

// Commands.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;

// Status bar indicators.
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;

// Bars.
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;
constexpr UINT ID_VIEW_USER_TOOLBAR1 = 59432;
constexpr UINT ID_VIEW_USER_TOOLBAR2 = 59433;
constexpr UINT ID_VIEW_USER_TOOLBAR3 = 59434;
constexpr UINT ID_VIEW_USER_TOOLBAR4 = 59435;
constexpr UINT ID_VIEW_USER_TOOLBAR5 = 59436;
constexpr UINT ID_VIEW_USER_TOOLBAR6 = 59437;
constexpr UINT ID_VIEW_USER_TOOLBAR7 = 59438;
constexpr UINT ID_VIEW_USER_TOOLBAR8 = 59439;
constexpr UINT ID_VIEW_USER_TOOLBAR9 = 59440;
constexpr UINT ID_VIEW_USER_TOOLBAR10 = 59441;

// Window ids of the frame's bars.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_MENUBAR = 0xE806;

} // namespace tesu
