/*
 * Tells from a path's file status, without opening it, whether it can serve as input or output. An
 * empty answer means no problem; otherwise it is a text that FileProblem can join to the file's
 * name.
 */
#include "formats/pictureFiles.h"

#include <filesystem>
#include <system_error>

#include "formats/nativePath.h"

namespace lumivane {

namespace {

// Nothing when the path does not exist; its kind otherwise, through links.
QString KindProblem(const std::filesystem::file_status& status)
{
    // Folders are tested first, as they would also fail the test for a regular file and get its
    // vaguer message.
    if (std::filesystem::is_directory(status))
        return QStringLiteral("a folder, not a file");
    if (!std::filesystem::is_regular_file(status))
        return QStringLiteral("not a regular file");
    return {};
}

}  // namespace

QString InputFileProblem(const QString& fileName)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(NativePath(fileName), error);
    if (error)
        return QString::fromStdString(error.message());
    return KindProblem(status);
}

QString OutputFileProblem(const QString& fileName)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(NativePath(fileName), error);
    // Tested before the error, because a missing path can set that too, and a new output file is
    // no problem.
    if (status.type() == std::filesystem::file_type::not_found)
        return {};
    if (error)
        return QString::fromStdString(error.message());
    return KindProblem(status);
}

std::string FileProblem(const QString& fileName, const QString& what)
{
    // Both parts are filled in at once, so a "%2" within a file name stays as it is.
    return QStringLiteral("%1:%2").arg(fileName, what).toStdString();
}

}  // namespace lumivane
