// Icons of the command buttons and of the workspace tree, drawn with QPainter
// (the program carries no image files). Call them from the GUI thread, after
// the application object exists.
#pragma once

#include <QIcon>

namespace Icons {
QIcon insert();     // green plus
QIcon edit();       // pencil
QIcon remove();     // red minus
QIcon copy();       // two sheets
QIcon uuid();       // "ID" badge: generate a UUID
QIcon chooseFile(); // open folder: browse for a file
QIcon close();      // red cross: close a window
QIcon about();      // blue "i"
QIcon save();       // floppy disk
QIcon workspace();  // tree: a workspace (desk)
QIcon folder();     // tree: a folder
QIcon item();       // tree: an entry (connection)
} // namespace Icons
