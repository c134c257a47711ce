#pragma once

// A component whose opacity a fade tween can drive (sprites, images, texts, canvas groups).
class Fadeable {
 public:
  virtual ~Fadeable() = default;
  virtual float GetAlpha() const = 0;  // 0 transparent .. 1 opaque
  virtual void SetAlpha(float alpha) = 0;
};
