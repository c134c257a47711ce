#pragma once
#include "core/BaseBehaviour.h"
#include <string>

#include "platform/Handle.h"
#include "platform/Math.h"

class GameObject;
class Image;
class Text;

// A small bar with the name of the content package being downloaded. Shown only while a
// download runs; it never holds anything up.
class ViewDownloadProgress : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewDownloadProgress";

  // Builds the widget under parent, anchored at anchor (canvas units from it).
  static ViewDownloadProgress* Create(GameObject* parent, Vector2 anchor, Vector2 position);
  // "Downloading level (2/2) 40%".
  static std::string Caption(const std::string& name, int index, int count, float fraction);

  Handle<GameObject> panel;
  Handle<Image> fill;
  Handle<Text> label;
  void Update() override;
};
