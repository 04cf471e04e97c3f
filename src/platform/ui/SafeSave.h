// Ends a save made through QSaveFile so that it survives a crash or a power
// cut: the new file's bytes reach the disk before it is renamed over the old
// one, and the folder's entry after. Until the rename the old file stays whole.
#pragma once

class QSaveFile;

// Flushes and syncs the temporary file, renames it over the target (the
// commit) and syncs the target's folder; false when any of it fails (the
// temporary file is then discarded and the old file left as it was).
bool CommitDurably(QSaveFile& file);
