/*
 * Keeps the buttons in one constant table and hands it out as a view, copying nothing.
 */
#include "resources/toolbar.h"

#include "resources/resource.h"

namespace tesu {

namespace {

constexpr ToolBarButton kButtons[] = {
    {ID_FILE_NEW, "document-new"},     {ID_FILE_OPEN, "document-open"},
    {ID_FILE_SAVE, "document-save"},   {ID_SEPARATOR, ""},
    {ID_EDIT_CUT, "edit-cut"},         {ID_EDIT_COPY, "edit-copy"},
    {ID_EDIT_PASTE, "edit-paste"},     {ID_SEPARATOR, ""},
    {ID_FILE_PRINT, "document-print"}, {ID_APP_ABOUT, "help-about"},
};

} // namespace

std::span<const ToolBarButton> ToolBarButtons() {
    // The array has static storage, so the span stays valid throughout.
    return kButtons;
}

} // namespace tesu
