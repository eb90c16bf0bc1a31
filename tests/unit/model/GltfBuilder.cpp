/*
 * Builds small glTF 2.0 assets in memory for tests. Binary data gathers in one buffer, while
 * views, accessors, meshes and nodes are kept as finished JSON fragments whose position in their
 * list is the index that other fragments refer to. Nothing is joined until json() runs, which both
 * the data-URI form and the binary container go through, so data must be added before either is
 * requested. The free functions produce the raw bytes for that buffer and a tiny PNG image.
 */
#include "tests/unit/model/GltfBuilder.h"

#include <zlib.h>

#include <cstring>

namespace testsupport {

namespace {

// Copies each value in the host's byte order, which on a little-endian host is the order glTF
// requires. The 16-bit values 1 and 2 give 01 00 02 00.
template <typename T>
std::string bytesOf(std::initializer_list<T> values) {
    std::string out;
    for (T value : values) out.append(reinterpret_cast<const char*>(&value), sizeof value);
    return out;
}

// Items must already be valid JSON, as nothing is quoted or escaped. An empty list gives "[]".
std::string joined(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

// Each group of three bytes becomes four digits, with '=' standing for missing bytes. The single
// byte 01 makes the group 0x010000, whose digits 0 and 16 give "AQ==". The casts to uint8_t keep
// bytes above 127 from being sign-extended into the group.
std::string base64(const std::string& bytes) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) group |= uint8_t(bytes[i + 2]);
        out += kDigits[group >> 18 & 63];
        out += kDigits[group >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[group >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
    }
    return out;
}

std::string u32le(uint32_t value) { return bytesOf<uint32_t>({value}); }

// PNG stores its numbers with the high byte first, unlike glTF: 13 becomes 00 00 00 0D.
std::string be32(uint32_t value) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(value >> (24 - 8 * i));
    return out;
}

// The length counts the data alone, while the checksum covers the four-letter kind and the data.
// kind must have at least four characters.
std::string pngChunk(const char* kind, const std::string& data) {
    std::string body = std::string(kind, 4) + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return be32(static_cast<uint32_t>(data.size())) + body + be32(static_cast<uint32_t>(crc));
}

}  // namespace

std::string floatBytes(std::initializer_list<float> values) { return bytesOf(values); }
std::string u16Bytes(std::initializer_list<uint16_t> values) { return bytesOf(values); }
std::string u32Bytes(std::initializer_list<uint32_t> values) { return bytesOf(values); }
std::string i16Bytes(std::initializer_list<int16_t> values) { return bytesOf(values); }
std::string u8Bytes(std::initializer_list<uint8_t> values) { return bytesOf(values); }

// Each row is two pixels of 8-bit red, green and blue, so it must hold exactly 6 bytes; the
// header's size is fixed and the length is not checked.
std::string pngTwoByTwo(const std::vector<uint8_t>& topRow, const std::vector<uint8_t>& bottomRow) {
    std::string raw;
    for (const std::vector<uint8_t>* row : {&topRow, &bottomRow}) {
        // Every PNG row starts with a filter byte, and 0 means unfiltered. The two rows make 14
        // raw bytes.
        raw += '\0';
        raw.append(row->begin(), row->end());
    }
    std::string packed(compressBound(static_cast<uLong>(raw.size())), '\0');
    // Holds the room available going in and the size used coming out. compressBound gives the
    // worst case, so the buffer is cut to the real size afterwards.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop. The header comes to 4 + 4 + 5 = 13 bytes.
    const std::string header = be32(2) + be32(2) + std::string("\x08\x02\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", packed) +
           pngChunk("IEND", "");
}

// Pads the buffer before taking the offset, so every view starts at a multiple of 4: after a view
// of 6 bytes the next starts at 8. The padding belongs to no view's byteLength. A stride of 0
// leaves the member out.
int GltfBuilder::view(const std::string& bytes, int byteStride) {
    while (bin.size() % 4) bin += '\0';
    std::string json = "{\"buffer\":0,\"byteOffset\":" + std::to_string(bin.size()) +
                       ",\"byteLength\":" + std::to_string(bytes.size());
    if (byteStride) json += ",\"byteStride\":" + std::to_string(byteStride);
    bin += bytes;
    views.push_back(json + "}");
    return static_cast<int>(views.size()) - 1;
}

// Gives each accessor a view of its own. count is written as passed and not checked against bytes,
// and extra must begin with a comma because it is appended after the type.
int GltfBuilder::accessor(const std::string& bytes, int count, const char* type, int componentType, int byteStride,
                          const std::string& extra) {
    const int bufferView = view(bytes, byteStride);
    return accessorJson("{\"bufferView\":" + std::to_string(bufferView) +
                        ",\"componentType\":" + std::to_string(componentType) + ",\"count\":" + std::to_string(count) +
                        ",\"type\":\"" + type + "\"" + extra + "}");
}

// Takes the object as it stands, so a test can describe an accessor that accessor() would not
// produce.
int GltfBuilder::accessorJson(const std::string& json) {
    accessors.push_back(json);
    return static_cast<int>(accessors.size()) - 1;
}

void GltfBuilder::member(const std::string& name, const std::string& json) { members[name] = json; }

// Adds one mesh, one node showing it and one scene root. nodeMembers, like extra, must begin with
// a comma when not empty.
void GltfBuilder::mesh(const std::string& primitives, const std::string& nodeMembers) {
    meshes.push_back("{\"primitives\":" + primitives + "}");
    nodes.push_back("{\"mesh\":" + std::to_string(meshes.size() - 1) + nodeMembers + "}");
    roots.push_back(std::to_string(nodes.size() - 1));
}

std::string GltfBuilder::json(const std::string& bufferUri) const {
    std::map<std::string, std::string> all = {{"bufferViews", joined(views)},
                                              {"accessors", joined(accessors)},
                                              {"meshes", joined(meshes)},
                                              {"nodes", joined(nodes)},
                                              {"scenes", "[{\"nodes\":" + joined(roots) + "}]"}};
    all["buffers"] = "[{\"byteLength\":" + std::to_string(bin.size()) +
                     (bufferUri.empty() ? std::string() : ",\"uri\":\"" + bufferUri + "\"") + "}]";
    // Applied last, so a member with the name of a built section replaces it instead of appearing
    // twice.
    for (const auto& entry : members) all[entry.first] = entry.second;
    std::string out = "{\"asset\":{\"version\":\"2.0\"},\"scene\":0";
    for (const auto& entry : all) out += ",\"" + entry.first + "\":" + entry.second;
    return out + "}";
}

std::string GltfBuilder::gltfWithDataUri() const { return json("data:application/octet-stream;base64," + base64(bin)); }

// Chunks must be multiples of 4 bytes long, so the JSON is filled with spaces, which keep it
// valid, and the binary data with zeros. The JSON's byteLength stays unpadded: 6 bytes of data are
// declared as 6 and stored as 8. The buffer has no uri, which in this container points to the
// binary chunk.
std::string GltfBuilder::glb() const {
    std::string text = json("");
    while (text.size() % 4) text += ' ';
    std::string payload = bin;
    while (payload.size() % 4) payload += '\0';
    const std::string body = u32le(static_cast<uint32_t>(text.size())) + "JSON" + text +
                             u32le(static_cast<uint32_t>(payload.size())) + std::string("BIN\0", 4) + payload;
    // The total length includes this 12-byte header. With 400 bytes of JSON and 8 of data, the
    // body is 8 + 400 + 8 + 8 = 424 and the total 436.
    return "glTF" + u32le(2) + u32le(static_cast<uint32_t>(12 + body.size())) + body;
}

}  // namespace testsupport
