// The XML file store: read-only templates from the resources, and the player's save files
// in a folder of the persistent-data folder whose name is the enciphered save-folder name.
// Every write goes through a temporary file and a rename and keeps "<name>.bak".
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class XMLParser {
public:
    enum class FileLocation { ApplicationResource = 1, PersistantResource = 2 };
    enum class PersistantDirectory { CommonLevels = 0, SpecialLevels = 1, Episodelevels = 2, None = 3 };
    static const char* ToString(PersistantDirectory directory);

    using Document = std::unique_ptr<pugi::xml_document>;

    // Nothing on any failure (missing, unreadable, cipher error, malformed XML).
    static Document ParseXML(std::string_view path, FileLocation location, bool isEncrypted,
                             std::string_view directoryName);
    static bool FileExists(std::string_view path, FileLocation location);
    static bool FileExistsInDirectory(std::string_view fileName, std::string_view directoryName, bool doEncrypt);
    // False (with a log line) when the file could not be written; the old file is then intact.
    static bool SaveXMLToPath(const pugi::xml_document& document, std::string_view fileName,
                              std::string_view directoryName, bool doEncrypt);
    // Also removes the file's backup, so a deleted save does not come back from it.
    static bool DeleteFile(std::string_view fileName, std::string_view directoryName, bool doEncrypt);
    static bool DirectoryExists(std::string_view directoryName);
    static bool DeleteDirectory(std::string_view directoryName);
    static bool SaveXML(const pugi::xml_document& document, std::string_view fileName, bool doEncrypt);

    // Reading a save file so that nothing is lost: an unreadable file is moved aside as
    // "<name>.bad" and the backup is tried. Missing means neither file exists.
    enum class ReadStatus { Missing, Ok, FromBackup, Unreadable };
    struct SaveRead {
        ReadStatus status = ReadStatus::Missing;
        Document document;
    };
    static SaveRead ReadSaveFile(std::string_view fileName, std::string_view directoryName, bool isEncrypted);
    // Moves a save file that read but held bad values out of the way as "<name>.bad".
    static bool SetAsideSaveFile(std::string_view fileName, std::string_view directoryName);

    // The save folder of a directory name ("" path when the cipher has no key).
    static std::filesystem::path SaveFolderPath(std::string_view directoryName);
};
