/*
 * Encrypts and decrypts with Rijndael on 32-byte blocks and a 32-byte key, chained as CBC with
 * PKCS#7 padding. AES has 16-byte blocks, so its data cannot be exchanged with this. The lookup
 * tables are computed once on first use and then shared read-only. The constructor expands the key
 * into round keys, which the block functions apply in order to encrypt and in reverse to decrypt;
 * the CBC functions build a cipher for each call and carry the chain from block to block.
 */
#include "platform/content/Rijndael256.h"

#include <cstring>

namespace {

// Multiplies in GF(2^8) by shift and add, where adding is XOR. A bit shifted out at the top is
// folded back with 0x1b: 0x80 times 2 gives 0x1b.
uint8_t Mul(uint8_t a, uint8_t b) {
  uint8_t r = 0;
  while (b) {
    if (b & 1) r ^= a;
    a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
    b >>= 1;
  }
  return r;
}

// The MixColumns factors: forward 2, 3, 1, 1 and inverse 14, 11, 13, 9.
constexpr uint8_t FORWARD[4] = {0x02, 0x03, 0x01, 0x01};
constexpr uint8_t INVERSE[4] = {0x0e, 0x0b, 0x0d, 0x09};

struct Tables {
  uint8_t sbox[256];
  uint8_t inverse[256];
  // Products by the MixColumns factors, looked up: multiplying bit by bit made decryption of a
  // large package take most of a second.
  uint8_t forward[4][256];
  uint8_t backward[4][256];
  Tables() {
    // The S-box from the multiplicative inverse in GF(2^8) and the affine map.
    uint8_t p = 1, q = 1;
    // p is multiplied by 3 and q divided by 3 on each pass, so q stays the inverse of p. The first
    // pass gives p = 0x03, q = 0xf6 and sbox[0x03] = 0x7b. p meets each of the 255 nonzero values
    // once before it returns to 1.
    do {
      p = static_cast<uint8_t>(p ^ (p << 1) ^ ((p & 0x80) ? 0x1b : 0));
      q ^= static_cast<uint8_t>(q << 1);
      q ^= static_cast<uint8_t>(q << 2);
      q ^= static_cast<uint8_t>(q << 4);
      if (q & 0x80) q ^= 0x09;
      const uint8_t x = static_cast<uint8_t>(q ^ Rotl(q, 1) ^ Rotl(q, 2) ^ Rotl(q, 3) ^ Rotl(q, 4));
      sbox[p] = x ^ 0x63;
    } while (p != 1);
    // Zero has no inverse and the loop does not reach it, so its entry is set by hand. This must
    // come before the inverse box is filled from sbox.
    sbox[0] = 0x63;
    for (int i = 0; i < 256; ++i) inverse[sbox[i]] = static_cast<uint8_t>(i);
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 256; ++i) {
        forward[k][i] = Mul(static_cast<uint8_t>(i), FORWARD[k]);
        backward[k][i] = Mul(static_cast<uint8_t>(i), INVERSE[k]);
      }
  }
  static uint8_t Rotl(uint8_t x, int s) { return static_cast<uint8_t>((x << s) | (x >> (8 - s))); }
};

const Tables& T() {
  static const Tables tables;
  return tables;
}

// Row offsets of ShiftRows for a block of eight columns.
constexpr int SHIFT[4] = {0, 1, 3, 4};
constexpr int NB = 8;

// The state is kept as the bytes arrive, column by column (byte 4c + r is row r of column c), so
// a block loads and stores by copy and ShiftRows is one gather through a table of positions.
using State = uint8_t[4 * NB];

// Entry i names the position that byte i is taken from. For row 2, column 7, forward[30] is ((7 +
// 3) % 8) * 4 + 2 = 10, and backward[10] is 30 again.
struct ShiftTables {
  uint8_t forward[4 * NB];
  uint8_t backward[4 * NB];
  constexpr ShiftTables() : forward(), backward() {
    for (int c = 0; c < NB; ++c)
      for (int r = 0; r < 4; ++r) {
        forward[c * 4 + r] = static_cast<uint8_t>(((c + SHIFT[r]) % NB) * 4 + r);
        // Adding NB keeps the remainder from going negative when the shift is larger than the
        // column.
        backward[c * 4 + r] = static_cast<uint8_t>(((c - SHIFT[r] + NB) % NB) * 4 + r);
      }
  }
};
constexpr ShiftTables SHIFTS;

// Row 0 takes the top byte of each word, matching the way the constructor packs the key. XOR
// undoes itself, so both directions use this step.
void AddRoundKey(State s, const uint32_t* w) {
  for (int c = 0; c < NB; ++c) {
    s[c * 4 + 0] ^= static_cast<uint8_t>(w[c] >> 24);
    s[c * 4 + 1] ^= static_cast<uint8_t>(w[c] >> 16);
    s[c * 4 + 2] ^= static_cast<uint8_t>(w[c] >> 8);
    s[c * 4 + 3] ^= static_cast<uint8_t>(w[c]);
  }
}
// ShiftRows and SubBytes together (they commute).
void ShiftSub(State s, const uint8_t* positions, const uint8_t* box) {
  // Gathered into a copy, because writing in place would overwrite bytes that later positions
  // still read.
  uint8_t t[4 * NB];
  for (int i = 0; i < 4 * NB; ++i) t[i] = box[s[positions[i]]];
  std::memcpy(s, t, sizeof(t));
}
// Each output byte uses the same four factors, with the column rotated by one more row. The old
// bytes are copied first since col is overwritten on the way.
void MixColumns(State s, bool inverse) {
  const auto& m = inverse ? T().backward : T().forward;
  for (int c = 0; c < NB; ++c) {
    uint8_t* col = s + c * 4;
    const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
    col[0] = m[0][a0] ^ m[1][a1] ^ m[2][a2] ^ m[3][a3];
    col[1] = m[0][a1] ^ m[1][a2] ^ m[2][a3] ^ m[3][a0];
    col[2] = m[0][a2] ^ m[1][a3] ^ m[2][a0] ^ m[3][a1];
    col[3] = m[0][a3] ^ m[1][a0] ^ m[2][a1] ^ m[3][a2];
  }
}

}  // namespace

// The first eight words are the key itself; each later word is the one eight places back XORed
// with its predecessor, which is transformed at every fourth word. roundKeys must hold (ROUNDS +
// 1) * 8 words, as the last round reads eight from ROUNDS * 8 on.
Rijndael256::Rijndael256(const Key& key) {
  const Tables& t = T();
  constexpr int NK = 8;
  for (int i = 0; i < NK; ++i)
    roundKeys[i] = (uint32_t{key[4 * i]} << 24) | (uint32_t{key[4 * i + 1]} << 16) | (uint32_t{key[4 * i + 2]} << 8) |
                   uint32_t{key[4 * i + 3]};
  uint8_t rcon = 1;
  auto subWord = [&](uint32_t w) {
    return (uint32_t{t.sbox[w >> 24]} << 24) | (uint32_t{t.sbox[(w >> 16) & 0xff]} << 16) |
           (uint32_t{t.sbox[(w >> 8) & 0xff]} << 8) | uint32_t{t.sbox[w & 0xff]};
  };
  for (size_t i = NK; i < roundKeys.size(); ++i) {
    uint32_t temp = roundKeys[i - 1];
    if (i % NK == 0) {
      // Rotates by one byte before substituting: 0x01020304 becomes 0x02030401. The round constant
      // goes into the top byte and doubles in the field each time.
      temp = subWord((temp << 8) | (temp >> 24)) ^ (uint32_t{rcon} << 24);
      rcon = static_cast<uint8_t>((rcon << 1) ^ ((rcon & 0x80) ? 0x1b : 0));
    } else if (i % NK == 4) {
      temp = subWord(temp);
    }
    roundKeys[i] = roundKeys[i - NK] ^ temp;
  }
}

// Works on a local copy, so in and out may be the same buffer. The last round has no MixColumns,
// and DecryptBlock relies on that.
void Rijndael256::EncryptBlock(const uint8_t* in, uint8_t* out) const {
  const Tables& t = T();
  State s;
  std::memcpy(s, in, sizeof(s));
  AddRoundKey(s, &roundKeys[0]);
  for (int round = 1; round <= ROUNDS; ++round) {
    ShiftSub(s, SHIFTS.forward, t.sbox);
    if (round != ROUNDS) MixColumns(s, false);
    AddRoundKey(s, &roundKeys[static_cast<size_t>(round * NB)]);
  }
  std::memcpy(out, s, sizeof(s));
}

void Rijndael256::DecryptBlock(const uint8_t* in, uint8_t* out) const {
  const Tables& t = T();
  State s;
  std::memcpy(s, in, sizeof(s));
  AddRoundKey(s, &roundKeys[static_cast<size_t>(ROUNDS * NB)]);
  // Undoes the rounds from the last to the first. The key is removed before the inverse mix
  // because encryption added it after mixing; round 0 was a key addition alone, so nothing is
  // unmixed there.
  for (int round = ROUNDS - 1; round >= 0; --round) {
    ShiftSub(s, SHIFTS.backward, t.inverse);
    AddRoundKey(s, &roundKeys[static_cast<size_t>(round * NB)]);
    if (round != 0) MixColumns(s, true);
  }
  std::memcpy(out, s, sizeof(s));
}

std::string Rijndael256::EncryptCbc(const Key& key, const Block& iv, const std::string& plain) {
  const Rijndael256 cipher(key);
  // Padding is always added, 1 to 32 bytes each holding the count: 5 bytes get 27 more, and a full
  // 32 get another 32. That lets decryption tell padding from content.
  const size_t pad = BLOCK_BYTES - plain.size() % BLOCK_BYTES;
  std::string data = plain;
  data.append(pad, static_cast<char>(pad));
  std::string out(data.size(), '\0');
  Block chain = iv;
  for (size_t at = 0; at < data.size(); at += BLOCK_BYTES) {
    uint8_t block[BLOCK_BYTES];
    for (size_t i = 0; i < BLOCK_BYTES; ++i) block[i] = static_cast<uint8_t>(data[at + i]) ^ chain[i];
    // The encrypted block lands in chain, ready to be mixed into the next plaintext block.
    cipher.EncryptBlock(block, chain.data());
    std::memcpy(&out[at], chain.data(), BLOCK_BYTES);
  }
  return out;
}

std::optional<std::string> Rijndael256::DecryptCbc(const Key& key, const Block& iv, const std::string& data) {
  // Encrypted data is at least one block and a whole number of blocks, so other lengths are
  // refused before any work. This also keeps out.back() below valid.
  if (data.empty() || data.size() % BLOCK_BYTES != 0) return std::nullopt;
  const Rijndael256 cipher(key);
  std::string out(data.size(), '\0');
  Block chain = iv;
  for (size_t at = 0; at < data.size(); at += BLOCK_BYTES) {
    uint8_t block[BLOCK_BYTES];
    cipher.DecryptBlock(reinterpret_cast<const uint8_t*>(&data[at]), block);
    for (size_t i = 0; i < BLOCK_BYTES; ++i) out[at + i] = static_cast<char>(block[i] ^ chain[i]);
    // The chain takes the encrypted input block, not the decrypted one, mirroring EncryptCbc.
    std::memcpy(chain.data(), &data[at], BLOCK_BYTES);
  }
  const uint8_t pad = static_cast<uint8_t>(out.back());
  // The count must be 1 to 32, which also keeps the subtraction below from wrapping. A last byte
  // of 27 requires the last 27 bytes to be 27.
  if (pad == 0 || pad > BLOCK_BYTES) return std::nullopt;
  for (size_t i = out.size() - pad; i < out.size(); ++i)
    if (static_cast<uint8_t>(out[i]) != pad) return std::nullopt;
  out.resize(out.size() - pad);
  return out;
}
