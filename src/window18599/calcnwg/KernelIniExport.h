#pragma once
// The diagnostic INI export of the kernel's zone results of position 0: the zone balance by month
// and day type, the lighting of two daylight areas of the single-office reference case and the
// zone's heating and hot-water services, written key by key into an INI text (keys with their
// trailing blanks, order of first write, existing keys updated in place, other sections kept).
#include <QDate>
#include <QString>

namespace wb::shell {
class MemTable;
}
namespace wb::util {
class TIniList;
}
namespace wb::kernel {
class KernelBuilding;
class CurrentKernelObjects;
} // namespace wb::kernel

namespace wb::window18599::nwg {

struct TKernelIniInput {
    wb::kernel::KernelBuilding* building = nullptr;        // position 0's kernel building
    wb::shell::MemTable* zones = nullptr;                  // its calculation zone table ("ID")
    wb::shell::MemTable* lighting = nullptr;               // its lighting table ("ID", "Zone", "Bezeichnung")
    QString editor;                                        // "Bearbeiter "
    QDate date;                                            // "Stand vom "
    // The coupling's current objects: the heating and hot-water circuits and the hot-water storage
    // are read from it, the zone and lighting domain worked on are left in it (null: the program's).
    wb::kernel::CurrentKernelObjects* current = nullptr;
};

// Writes the export into ini. A zone, lighting domain or result the kernel does not know raises
// the kernel's error; what was written so far stays in ini.
void WriteKernelIni(const TKernelIniInput& in, wb::util::TIniList& ini);

// The export into file: an existing file is read first (its other sections and keys stay), the
// text is written atomically at the end, also after a kernel error, which is then raised again.
// An existing file that cannot be read raises EWarmbauException and writes nothing.
void ExportKernelIni(const TKernelIniInput& in, const QString& fileName);

} // namespace wb::window18599::nwg
