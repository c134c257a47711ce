/*
 * Converts zip archives held in a string to a map of entry names and bytes, and back, without
 * touching the disk. Both directions wrap memory in a libzip source and open an archive on it.
 * Once the archive has opened, it owns that source, so each failure path frees only what is still
 * its own. Failures give nullopt, with a text for callers that passed an error pointer.
 */
#include "platform/content/ZipArchive.h"

#include <zip.h>

#include <memory>

namespace {
constexpr zip_uint64_t MAX_ENTRY_BYTES = 64ull * 1024 * 1024;  // nothing in a package is larger
// DOS dates pack the years since 1980 from bit 9 up, the month in bits 5 to 8 and the day in bits
// 0 to 4: 46 * 512 + 32 + 1 = 23585.
constexpr zip_uint16_t FIXED_DOS_DATE = ((2026 - 1980) << 9) | (1 << 5) | 1;  // 2026-01-01
constexpr zip_uint16_t FIXED_DOS_TIME = 0;                                   // 00:00:00

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}
}  // namespace

std::optional<ZipArchive::Entries> ZipArchive::Read(const std::string& bytes, std::string* error) {
  zip_error_t ze;
  zip_error_init(&ze);
  // The 0 tells libzip not to free the bytes. It reads the caller's string in place, which must
  // stay unchanged until the archive is discarded.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
  if (!source) {
    SetError(error, zip_error_strerror(&ze));
    zip_error_fini(&ze);
    return std::nullopt;
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
  if (!archive) {
    SetError(error, zip_error_strerror(&ze));
    // A failed open leaves the source with us. After a successful one, zip_discard releases it
    // too.
    zip_source_free(source);
    zip_error_fini(&ze);
    return std::nullopt;
  }
  zip_error_fini(&ze);
  Entries entries;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    // The stated size is checked before the buffer is allocated, so an entry cannot make us
    // reserve more than the limit.
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE) || st.size > MAX_ENTRY_BYTES) {
      SetError(error, "entry " + std::to_string(i) + " is unreadable or too large");
      zip_discard(archive);
      return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (!file) {
      SetError(error, std::string("cannot open entry ") + st.name + ": " + zip_strerror(archive));
      zip_discard(archive);
      return std::nullopt;
    }
    std::string data(static_cast<size_t>(st.size), '\0');
    // An error (-1) and a short read both miss the expected size. An empty entry skips the read
    // and passes as 0 == 0.
    const zip_int64_t read = data.empty() ? 0 : zip_fread(file, data.data(), st.size);
    const bool ok = read == static_cast<zip_int64_t>(st.size);
    zip_fclose(file);  // also checks the entry's CRC
    if (!ok) {
      SetError(error, std::string("entry ") + st.name + " is damaged");
      zip_discard(archive);
      return std::nullopt;
    }
    entries[st.name] = std::move(data);
  }
  zip_discard(archive);
  return entries;
}

std::optional<std::string> ZipArchive::Write(const Entries& entries, std::string* error) {
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
  if (!buffer) {
    SetError(error, zip_error_strerror(&ze));
    zip_error_fini(&ze);
    return std::nullopt;
  }
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
  zip_error_fini(&ze);
  if (!archive) {
    SetError(error, "cannot create an archive");
    zip_source_free(buffer);
    return std::nullopt;
  }
  zip_source_keep(buffer);  // read back after the archive closes
  // The map iterates in name order, so the entry order is as repeatable as the time stamp.
  for (const auto& [name, data] : entries) {
    // The entry's bytes are borrowed, not copied, and read when zip_close writes the archive.
    zip_source_t* entry = zip_source_buffer(archive, data.data(), data.size(), 0);
    const zip_int64_t index =
        entry ? zip_file_add(archive, name.c_str(), entry, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    // One fixed stamp: the same assets make the same bytes, so a repack of unchanged content keeps
    // its CRC and players keep their cached copy.
    if (index < 0 || zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), FIXED_DOS_TIME, FIXED_DOS_DATE, 0) != 0) {
      SetError(error, std::string("cannot add ") + name + ": " + zip_strerror(archive));
      // After a successful add the archive owns the entry's source; freeing it here as well would
      // be a double free.
      if (entry && index < 0) zip_source_free(entry);
      zip_discard(archive);
      zip_source_free(buffer);
      return std::nullopt;
    }
  }
  if (zip_close(archive) != 0) {
    SetError(error, std::string("cannot write the archive: ") + zip_strerror(archive));
    zip_discard(archive);
    zip_source_free(buffer);
    return std::nullopt;
  }
  std::string out;
  zip_stat_t st;
  if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
    out.resize(static_cast<size_t>(st.size));
    const zip_int64_t read = zip_source_read(buffer, out.data(), st.size);
    zip_source_close(buffer);
    if (read != static_cast<zip_int64_t>(st.size)) out.clear();
  }
  zip_source_free(buffer);
  // An empty string doubles as the failure mark: a failed stat, a failed open and a short read all
  // end here.
  if (out.empty()) {
    SetError(error, "cannot read the written archive");
    return std::nullopt;
  }
  return out;
}
