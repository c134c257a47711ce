#include "platform/content/Rijndael256.h"

#include <cstring>

namespace {

struct Tables {
  uint8_t sbox[256];
  uint8_t inverse[256];
  Tables() {
    // The S-box from the multiplicative inverse in GF(2^8) and the affine map.
    uint8_t p = 1, q = 1;
    do {
      p = static_cast<uint8_t>(p ^ (p << 1) ^ ((p & 0x80) ? 0x1b : 0));
      q ^= static_cast<uint8_t>(q << 1);
      q ^= static_cast<uint8_t>(q << 2);
      q ^= static_cast<uint8_t>(q << 4);
      if (q & 0x80) q ^= 0x09;
      const uint8_t x = static_cast<uint8_t>(q ^ Rotl(q, 1) ^ Rotl(q, 2) ^ Rotl(q, 3) ^ Rotl(q, 4));
      sbox[p] = x ^ 0x63;
    } while (p != 1);
    sbox[0] = 0x63;
    for (int i = 0; i < 256; ++i) inverse[sbox[i]] = static_cast<uint8_t>(i);
  }
  static uint8_t Rotl(uint8_t x, int s) { return static_cast<uint8_t>((x << s) | (x >> (8 - s))); }
};

const Tables& T() {
  static const Tables tables;
  return tables;
}

uint8_t Mul(uint8_t a, uint8_t b) {
  uint8_t r = 0;
  while (b) {
    if (b & 1) r ^= a;
    a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
    b >>= 1;
  }
  return r;
}

// Row offsets of ShiftRows for a block of eight columns.
constexpr int SHIFT[4] = {0, 1, 3, 4};
constexpr int NB = 8;

using State = uint8_t[4][NB];  // [row][column]

void Load(State s, const uint8_t* in) {
  for (int c = 0; c < NB; ++c)
    for (int r = 0; r < 4; ++r) s[r][c] = in[c * 4 + r];
}
void Store(const State s, uint8_t* out) {
  for (int c = 0; c < NB; ++c)
    for (int r = 0; r < 4; ++r) out[c * 4 + r] = s[r][c];
}
void AddRoundKey(State s, const uint32_t* w) {
  for (int c = 0; c < NB; ++c)
    for (int r = 0; r < 4; ++r) s[r][c] ^= static_cast<uint8_t>(w[c] >> (24 - 8 * r));
}
void Shift(State s, bool inverse) {
  for (int r = 1; r < 4; ++r) {
    uint8_t row[NB];
    for (int c = 0; c < NB; ++c) {
      const int from = inverse ? (c - SHIFT[r] + NB) % NB : (c + SHIFT[r]) % NB;
      row[c] = s[r][from];
    }
    std::memcpy(s[r], row, NB);
  }
}
void MixColumns(State s, bool inverse) {
  const uint8_t m[4] = {static_cast<uint8_t>(inverse ? 0x0e : 0x02), static_cast<uint8_t>(inverse ? 0x0b : 0x03),
                        static_cast<uint8_t>(inverse ? 0x0d : 0x01), static_cast<uint8_t>(inverse ? 0x09 : 0x01)};
  for (int c = 0; c < NB; ++c) {
    uint8_t a[4] = {s[0][c], s[1][c], s[2][c], s[3][c]};
    for (int r = 0; r < 4; ++r)
      s[r][c] = Mul(a[r], m[0]) ^ Mul(a[(r + 1) % 4], m[1]) ^ Mul(a[(r + 2) % 4], m[2]) ^ Mul(a[(r + 3) % 4], m[3]);
  }
}

}  // namespace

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
      temp = subWord((temp << 8) | (temp >> 24)) ^ (uint32_t{rcon} << 24);
      rcon = static_cast<uint8_t>((rcon << 1) ^ ((rcon & 0x80) ? 0x1b : 0));
    } else if (i % NK == 4) {
      temp = subWord(temp);
    }
    roundKeys[i] = roundKeys[i - NK] ^ temp;
  }
}

void Rijndael256::EncryptBlock(const uint8_t* in, uint8_t* out) const {
  const Tables& t = T();
  State s;
  Load(s, in);
  AddRoundKey(s, &roundKeys[0]);
  for (int round = 1; round <= ROUNDS; ++round) {
    for (auto& row : s)
      for (uint8_t& b : row) b = t.sbox[b];
    Shift(s, false);
    if (round != ROUNDS) MixColumns(s, false);
    AddRoundKey(s, &roundKeys[static_cast<size_t>(round * NB)]);
  }
  Store(s, out);
}

void Rijndael256::DecryptBlock(const uint8_t* in, uint8_t* out) const {
  const Tables& t = T();
  State s;
  Load(s, in);
  AddRoundKey(s, &roundKeys[static_cast<size_t>(ROUNDS * NB)]);
  for (int round = ROUNDS - 1; round >= 0; --round) {
    Shift(s, true);
    for (auto& row : s)
      for (uint8_t& b : row) b = t.inverse[b];
    AddRoundKey(s, &roundKeys[static_cast<size_t>(round * NB)]);
    if (round != 0) MixColumns(s, true);
  }
  Store(s, out);
}

std::string Rijndael256::EncryptCbc(const Key& key, const Block& iv, const std::string& plain) {
  const Rijndael256 cipher(key);
  const size_t pad = BLOCK_BYTES - plain.size() % BLOCK_BYTES;
  std::string data = plain;
  data.append(pad, static_cast<char>(pad));
  std::string out(data.size(), '\0');
  Block chain = iv;
  for (size_t at = 0; at < data.size(); at += BLOCK_BYTES) {
    uint8_t block[BLOCK_BYTES];
    for (size_t i = 0; i < BLOCK_BYTES; ++i) block[i] = static_cast<uint8_t>(data[at + i]) ^ chain[i];
    cipher.EncryptBlock(block, chain.data());
    std::memcpy(&out[at], chain.data(), BLOCK_BYTES);
  }
  return out;
}

std::optional<std::string> Rijndael256::DecryptCbc(const Key& key, const Block& iv, const std::string& data) {
  if (data.empty() || data.size() % BLOCK_BYTES != 0) return std::nullopt;
  const Rijndael256 cipher(key);
  std::string out(data.size(), '\0');
  Block chain = iv;
  for (size_t at = 0; at < data.size(); at += BLOCK_BYTES) {
    uint8_t block[BLOCK_BYTES];
    cipher.DecryptBlock(reinterpret_cast<const uint8_t*>(&data[at]), block);
    for (size_t i = 0; i < BLOCK_BYTES; ++i) out[at + i] = static_cast<char>(block[i] ^ chain[i]);
    std::memcpy(chain.data(), &data[at], BLOCK_BYTES);
  }
  const uint8_t pad = static_cast<uint8_t>(out.back());
  if (pad == 0 || pad > BLOCK_BYTES) return std::nullopt;
  for (size_t i = out.size() - pad; i < out.size(); ++i)
    if (static_cast<uint8_t>(out[i]) != pad) return std::nullopt;
  out.resize(out.size() - pad);
  return out;
}
