/*
 * Stores and loads XML documents: names are checked and joined below the data folder, and contents
 * pass through an optional cipher and the XML parser. Both savers end in writeText, which compares
 * the new text with a memo of the last write and leaves the disk alone when nothing differs.
 * ReadSaveFile is the careful way back in: it moves an unreadable file aside and then tries the
 * backup. The memo is the only state kept here, and a mutex guards it.
 */
#include "data/XMLParser.h"

#include "data/DataEncryptor.h"
#include "platform/sys/Files.h"
#include "platform/sys/Log.h"
#include "platform/sys/Resources.h"
#include "platform/sys/Xml.h"

#include <map>
#include <mutex>

namespace fs = std::filesystem;

namespace {

// File and folder names are single path components; anything else could leave the folder.
bool isPlainName(std::string_view name) {
    // An embedded zero is refused as well, because a C string made from the path would end there
    // and name another file.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// An empty result means the name can't be used, and callers test for it before they build a path.
// With doEncrypt the check covers the cipher's output, so an enciphered name holding a slash is
// turned down too.
std::string folderName(std::string_view directoryName, bool doEncrypt) {
    std::string name = doEncrypt ? DataEncryptor::GetEncryptedString(directoryName) : std::string(directoryName);
    return isPlainName(name) ? name : std::string();
}

// Only the folder name is ever enciphered; the file name goes to disk as given. The disk is not
// looked at here, so the path may name nothing.
std::optional<fs::path> fileIn(std::string_view fileName, std::string_view directoryName, bool doEncrypt) {
    std::string folder = folderName(directoryName, doEncrypt);
    if (folder.empty() || !isPlainName(fileName)) return std::nullopt;
    return Files::DataFolder() / folder / std::string(fileName);
}

// A null document covers both a failed decipher and text that does not parse.
XMLParser::Document decode(const std::string& bytes, bool isEncrypted) {
    std::string text = bytes;
    if (isEncrypted) {
        auto plain = DataEncryptor::Decrypt(bytes);
        if (!plain) return nullptr;
        text = std::move(*plain);
    }
    return Xml::Parse(text);
}

XMLParser::Document readFile(const fs::path& file, bool isEncrypted) {
    auto bytes = Files::ReadAll(file);
    return bytes ? decode(*bytes, isEncrypted) : nullptr;
}

// The bytes last written to each save file and the text they came from. A save whose text is
// the same as last time, while the file still holds exactly those bytes, skips the cipher, the
// fsync and the rename, and the ".bak" keeps the generation before. Whatever happened to the file
// meanwhile (deleted, replaced, set aside) shows as different bytes and the file is written.
struct Written {
    std::string text;
    std::string bytes;
    bool encrypted = false;
    // A memo made under another key generation does not count as the same save, so the text is
    // enciphered again after the generation changes.
    unsigned keyGeneration = 0;
};

// Held from the memo lookup through the disk write to the memo update, so two saves of one file
// cannot interleave and leave a memo that disagrees with the disk.
std::mutex writtenMutex;
std::map<fs::path, Written>& written() {
    static std::map<fs::path, Written> files;
    return files;
}

bool holds(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // The size is a cheap first test that spares reading a file that cannot match. A missing file
    // sets ec and counts as not holding the bytes.
    if (ec || size != bytes.size()) return false;
    auto disk = Files::ReadAll(file);
    return disk && *disk == bytes;
}

bool writeText(const fs::path& file, const pugi::xml_document& document, bool doEncrypt) {
    std::string text = Xml::ToString(document);
    // Read before the cipher runs. If the key changes in between, the memo carries the older
    // generation and the next save enciphers again.
    const unsigned generation = DataEncryptor::keyGeneration();
    std::lock_guard lock(writtenMutex);
    auto& memo = written();
    auto last = memo.find(file);
    std::string bytes;
    const bool same = last != memo.end() && last->second.text == text && last->second.encrypted == doEncrypt &&
                      last->second.keyGeneration == generation;
    if (same) {
        bytes = last->second.bytes;
    } else {
        bytes = text;
        if (doEncrypt) {
            auto cipher = DataEncryptor::Encrypt(text);
            // Nothing has been touched yet, so the file and its memo keep their earlier contents.
            if (!cipher) {
                Log::Error("Can not save " + file.filename().string() + ": the save cipher is not available");
                return false;
            }
            bytes = std::move(*cipher);
        }
    }
    // The file is read back only where it may hold these bytes already: the text is the one last
    // written, or nothing was written to it since the start (its first save after a start).
    const bool onDisk = (same || last == memo.end()) && holds(file, bytes);
    if (!onDisk && !Files::WriteAtomic(file, bytes, true)) {
        // What is on disk now is not known to be anything we wrote.
        memo.erase(file);
        // With the memo gone, the next save counts as a first one and compares its bytes with the
        // file itself.
        return false;
    }
    memo[file] = Written{std::move(text), std::move(bytes), doEncrypt, generation};
    return true;
}

}  // namespace

const char* XMLParser::ToString(PersistantDirectory directory) {
    switch (directory) {
        case PersistantDirectory::CommonLevels: return "CommonLevels";
        case PersistantDirectory::SpecialLevels: return "SpecialLevels";
        case PersistantDirectory::Episodelevels: return "Episodelevels";
        case PersistantDirectory::None: return "None";
    }
    // Reached only by a number cast to the enum without being one of its values.
    return "None";
}

// There are three routes. A resource is parsed as plain text whatever isEncrypted says, the
// directory name "None" means the file lies directly in the data folder, and any other name leads
// into an enciphered folder.
XMLParser::Document XMLParser::ParseXML(std::string_view path, FileLocation location, bool isEncrypted,
                                        std::string_view directoryName) {
    if (location == FileLocation::ApplicationResource) {
        auto text = Resources::LoadText(path);
        return text ? Xml::Parse(*text) : nullptr;
    }
    if (location != FileLocation::PersistantResource) return nullptr;
    if (directoryName == ToString(PersistantDirectory::None)) {
        // This test also refuses a path with slashes, which matters because the next line joins it
        // to the data folder without going through fileIn.
        if (!FileExists(path, location)) return nullptr;
        return readFile(Files::DataFolder() / std::string(path), isEncrypted);
    }
    // The folder name is enciphered whatever isEncrypted says.
    if (!FileExistsInDirectory(path, directoryName, true)) return nullptr;
    auto file = fileIn(path, directoryName, true);
    return file ? readFile(*file, isEncrypted) : nullptr;
}

bool XMLParser::FileExists(std::string_view path, FileLocation location) {
    // Resources are not looked up here; a missing one shows later, when LoadText returns nothing.
    if (location == FileLocation::ApplicationResource) return true;
    if (location != FileLocation::PersistantResource || !isPlainName(path)) return false;
    return Files::Exists(Files::DataFolder() / std::string(path));
}

bool XMLParser::FileExistsInDirectory(std::string_view fileName, std::string_view directoryName, bool doEncrypt) {
    std::string folder = folderName(directoryName, doEncrypt);
    if (folder.empty() || !Files::IsFolder(Files::DataFolder() / folder)) return false;
    auto file = fileIn(fileName, directoryName, doEncrypt);
    return file && Files::Exists(*file);
}

bool XMLParser::SaveXMLToPath(const pugi::xml_document& document, std::string_view fileName,
                              std::string_view directoryName, bool doEncrypt) {
    // The folder name is always enciphered.
    auto file = fileIn(fileName, directoryName, true);
    if (!file) {
        Log::Error("Can not save " + std::string(fileName) + ": no save folder");
        return false;
    }
    if (!Files::CreateFolder(file->parent_path())) return false;
    return writeText(*file, document, doEncrypt);
}

bool XMLParser::DeleteFile(std::string_view fileName, std::string_view directoryName, bool doEncrypt) {
    if (fileName.empty() || directoryName.empty()) return false;
    if (!FileExistsInDirectory(fileName, directoryName, doEncrypt)) return false;
    auto file = fileIn(fileName, directoryName, doEncrypt);
    if (!file) return false;
    Log::Debug("--------> Path to Delete: " + file->string());
    bool ok = Files::Delete(*file);
    // The deletion stands left of "&& ok" so that the backup is tried even when the main file
    // could not be removed.
    return Files::Delete(Files::BackupOf(*file)) && ok;
}

bool XMLParser::DirectoryExists(std::string_view directoryName) {
    std::string folder = folderName(directoryName, true);
    return !folder.empty() && Files::IsFolder(Files::DataFolder() / folder);
}

bool XMLParser::DeleteDirectory(std::string_view directoryName) {
    std::string folder = folderName(directoryName, true);
    // The empty name must stop here: joined to the data folder it would name the data folder
    // itself, and the call below would delete everything in it.
    if (folder.empty() || !Files::IsFolder(Files::DataFolder() / folder)) return false;
    return Files::DeleteFolder(Files::DataFolder() / folder);
}

// Writes straight into the data folder, where ParseXML finds the file again under the directory
// name "None".
bool XMLParser::SaveXML(const pugi::xml_document& document, std::string_view fileName, bool doEncrypt) {
    if (!isPlainName(fileName)) {
        Log::Error("Can not save a file named outside the data folder");
        return false;
    }
    return writeText(Files::DataFolder() / std::string(fileName), document, doEncrypt);
}

XMLParser::SaveRead XMLParser::ReadSaveFile(std::string_view fileName, std::string_view directoryName,
                                            bool isEncrypted) {
    SaveRead result;
    auto file = fileIn(fileName, directoryName, true);
    if (!file) return result;
    const fs::path bak = Files::BackupOf(*file);
    const bool hadMain = Files::Exists(*file);
    if (!hadMain && !Files::Exists(bak)) return result;
    if (hadMain) {
        if ((result.document = readFile(*file, isEncrypted))) {
            result.status = ReadStatus::Ok;
            return result;
        }
        // The bad file is moved before the backup is tried, so a later save cannot overwrite it or
        // push its bytes into the good backup.
        auto aside = Files::SetAside(*file);
        Log::Error("Save file " + std::string(fileName) + " is unreadable; set aside as " +
                   (aside ? aside->filename().string() : std::string("(could not move)")));
    }
    // The backup is only read, not copied back; the main file is written again by the next save.
    if (Files::Exists(bak) && (result.document = readFile(bak, isEncrypted))) {
        Log::Warning("Save file " + std::string(fileName) + " restored from its backup");
        result.status = ReadStatus::FromBackup;
        return result;
    }
    if (Files::Exists(bak)) Log::Error("Backup of save file " + std::string(fileName) + " is unreadable too");
    // Also the answer when the main file was bad and no backup existed.
    result.status = ReadStatus::Unreadable;
    return result;
}

bool XMLParser::SetAsideSaveFile(std::string_view fileName, std::string_view directoryName) {
    auto file = fileIn(fileName, directoryName, true);
    if (!file || !Files::Exists(*file)) return false;
    return Files::SetAside(*file).has_value();
}

fs::path XMLParser::SaveFolderPath(std::string_view directoryName) {
    std::string folder = folderName(directoryName, true);
    return folder.empty() ? fs::path() : Files::DataFolder() / folder;
}
