// Language files as the wizard reads them: the input is written as lang/EN.txt of a resources
// folder of its own, made the active language and looked up.
#include "FuzzSupport.h"

#include "lang/HMLocalization.h"
#include "platform/Resources.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Set once at start-up, before the first input; the files of all inputs then go to this one
// folder.
QTemporaryDir* resources = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::makeApplication(argc, argv);
    resources = fuzz::scratchFolder();
    if (!QDir(resources->path()).mkpath(QStringLiteral("lang")))
        fuzz::fail("no resources folder");
    Resources::setDir(resources->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QFile file(Resources::path(QStringLiteral("lang/EN.txt")));
    // Truncation matters because each run reuses EN.txt: a short input would otherwise keep the
    // tail of a longer one before it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fuzz::fail("cannot write the language file");
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    // Closing flushes the buffered bytes, so that setLanguage below reads the whole input.
    file.close();

    // A new table for each input, as a direction set by one file outlives a switch to a file
    // without one.
    HMLocalization table;
    table.setLanguage(QStringLiteral("en"));
    const int direction = table.languageDirection();
    if (direction != 1 && direction != 2)
        fuzz::fail("a direction other than 1 or 2");
    for (auto it = table.localizedStrings().cbegin(); it != table.localizedStrings().cend(); ++it) {
        if (it.key() != it.key().toUpper())
            fuzz::fail("a key stored in other than upper case");
        // A stored "AB" is asked for as "ab", so the lookup has to fold case the same way as the
        // loading did.
        if (table.localizedStringForKey(it.key().toLower()) != it.value())
            fuzz::fail("a stored key does not find its text");
    }
    (void)table.localizedStringForKey(QStringLiteral("Welcome Title"));
    return 0;
}
