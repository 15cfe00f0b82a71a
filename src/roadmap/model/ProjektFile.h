#pragma once
// Loading, preparing, cleaning and saving of roadmap projects.

#include "roadmap/model/ModelClasses.h"

#include <QStringList>

class QFileDevice;

namespace iSFP {

// Reads the file into a new project owned by the caller, names its project file, links the
// project references and prepares it. Returns null with an error text (path, line, column and
// the parser's message) when the file cannot be opened or is no readable roadmap document.
TiSFPProjekt* loadProjektFile(const QString& path, QString* errorText = nullptr);

// The project file name of a loaded file: folder, "/", complete base name, ".zTWGprojekt".
QString projektFileName(const QString& path);

void linkProjectReferences(TiSFPProjekt* projekt);
// Names the pictures, removes empty ones, shrinks, fits and fills the empty slots.
void prepareProjekt(TiSFPProjekt* projekt);
// Gives every picture the name the user finds it by, page and field ("Ihr Haus Heute, Foto 3"):
// a message about a picture that cannot be read names it.
void namePictures(TiSFPProjekt* projekt);
QString pictureName(const QObject* picture);
void setPictureName(QObject* picture, const QString& name);
void removeEmptyImages(TiSFPProjekt* projekt);
void shrinkImages(TiSFPProjekt* projekt);
// Re-encodes a picture larger than 1200 pixels to fit 1200 x 1200; others stay untouched.
void shrinkImage(TSFPImage* image, TiSFPProjekt* owner = nullptr);
void fitImageAreas(TiSFPProjekt* projekt);
void addDummyImages(TiSFPProjekt* projekt);
// The Base64 text of the built-in placeholder picture.
QByteArray dummyImageBase64();

// Enforces the list limits and removes line breaks from the string lists. Returns one line per
// removed entry, so that the caller can tell the user before the next save.
QStringList cleanStringLists(TiSFPProjekt* projekt);

// Writes the project atomically to its filename, the previous file kept as "<filename>.bak".
// False with the German error text on failure; the file then holds what it held before.
bool saveProjekt(TiSFPProjekt* projekt, QString* errorText = nullptr);
// Writes the project to a device not yet open: a wb::SafeSaveFile is committed (after every
// write and the flush went through), another device (not a plain QSaveFile) flushed and closed.
bool saveProjektFile(TiSFPProjekt* projekt, QFileDevice* device, QString* errorText = nullptr);

// Destroys an object with everything reachable from it.
void destroyModelTree(QObject* root);

} // namespace iSFP
