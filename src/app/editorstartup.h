#pragma once

#include <QUrl>

// The address of the main document inside the compiled-in resources.
QUrl mainDocumentUrl();

// Runs the editor: application identity, type registration, the engine with the given main
// document and the event loop. Returns -1 when the document yields no root object.
int runEditor(int argc, char **argv, const QUrl &mainDocument);
