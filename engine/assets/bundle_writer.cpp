/*
 * Collects assets in memory and writes them as one zip container. The add calls only queue items;
 * finish builds the JSON index, adds it and the payloads to an archive backed by a growing memory
 * source, closes the archive to write it, then reads the finished bytes back from that source.
 * Since finish is const and leaves the queue alone, it can be called again.
 */
#include "engine/assets/bundle_writer.h"

#include <zip.h>

#include <memory>

#include "engine/assets/types.h"

namespace eng {

namespace {

// Already-compressed payloads are stored as they are.
bool storeOnly(const std::string& kind) {
    return kind == Texture::kKind || kind == AudioClip::kKind;
}

struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

}  // namespace

void BundleWriter::add(std::string name, std::string kind, std::vector<std::uint8_t> bytes,
                       nlohmann::json meta) {
    assets_.push_back({std::move(name), std::move(kind), std::move(bytes), std::move(meta)});
}

void BundleWriter::add(std::string name, std::string kind, const std::string& text,
                       nlohmann::json meta) {
    add(std::move(name), std::move(kind), std::vector<std::uint8_t>(text.begin(), text.end()),
        std::move(meta));
}

std::optional<std::vector<std::uint8_t>> BundleWriter::finish(std::string& error) const {
    nlohmann::json index = {{"format", 1}, {"bundle", name_}, {"assets", nlohmann::json::array()}};
    std::vector<std::pair<std::string, const Item*>> entries;
    for (std::size_t i = 0; i < assets_.size(); ++i) {
        auto& a = assets_[i];
        nlohmann::json e = {{"name", a.name}, {"kind", a.kind}};
        if (!a.bytes.empty()) {
            // The position makes the entry name unique even when two assets share a name: a
            // texture added second becomes "assets/1.texture".
            std::string entry = "assets/" + std::to_string(i) + "." + a.kind;
            e["entry"] = entry;
            entries.emplace_back(entry, &a);
        }
        if (!a.meta.empty()) e["meta"] = a.meta;
        index["assets"].push_back(std::move(e));
    }
    std::string indexText = index.dump(1);

    zip_error_t ze;
    zip_error_init(&ze);
    std::unique_ptr<zip_source_t, SourceFree> out(zip_source_buffer_create(nullptr, 0, 0, &ze));
    zip_t* z = out ? zip_open_from_source(out.get(), ZIP_TRUNCATE, &ze) : nullptr;
    if (!z) {
        error = std::string("cannot create bundle ") + name_ + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return std::nullopt;
    }
    zip_error_fini(&ze);
    // The archive owns one reference to the source and gives it up on closing. This second one,
    // held by out, keeps the written bytes readable afterwards.
    zip_source_keep(out.get());
    auto addEntry = [&](const std::string& entry, const void* data, std::size_t size, bool store) {
        // The final 0 leaves the data with the caller. libzip reads it only in zip_close, so
        // indexText and the queued assets must stay alive and unchanged until then.
        zip_source_t* s = zip_source_buffer(z, data, size, 0);
        zip_int64_t at = s ? zip_file_add(z, entry.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (at < 0) {
            // zip_file_add takes over the source only when it succeeds, so a failed add has to
            // free it here.
            if (s) zip_source_free(s);
            return false;
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(at),
                                 store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(at), 315532800,
                           0);  // fixed: reproducible output
        return true;
    };
    bool ok = addEntry("index.json", indexText.data(), indexText.size(), false);
    for (auto& [entry, item] : entries)
        ok = ok && addEntry(entry, item->bytes.data(), item->bytes.size(), storeOnly(item->kind));
    // A failed zip_close leaves the archive open, so both failures read the message from it first
    // and then discard it.
    if (!ok || zip_close(z) != 0) {
        error = "cannot write bundle " + name_ + ": " + zip_strerror(z);
        zip_discard(z);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    zip_stat_t st;
    if (zip_source_stat(out.get(), &st) != 0 || zip_source_open(out.get()) != 0) {
        error = "cannot read back bundle " + name_;
        return std::nullopt;
    }
    bytes.resize(st.size);
    zip_int64_t got = zip_source_read(out.get(), bytes.data(), bytes.size());
    zip_source_close(out.get());
    // Covers a short read as well as the -1 of a failed one.
    if (got != static_cast<zip_int64_t>(bytes.size())) {
        error = "cannot read back bundle " + name_;
        return std::nullopt;
    }
    return bytes;
}

}  // namespace eng
