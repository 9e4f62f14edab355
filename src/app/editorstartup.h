#pragma once

#include <QUrl>

// The address of the main document inside the compiled-in resources.
QUrl mainDocumentUrl();

// Has memory blocks of a quarter megabyte and more always come from the system and go back to
// it when freed. The pixels' scene-graph geometry is built in blocks of megabytes and built
// again at every edit and zoom across the label line; glibc would otherwise raise its threshold
// after the first such block is freed and keep the later ones in the heap, where the space
// stays with the process.
void returnLargeBlocksToTheSystem();

// Runs the editor: application identity, type registration, the engine with the given main
// document and the event loop. Returns -1 when the document yields no root object.
int runEditor(int argc, char **argv, const QUrl &mainDocument);
