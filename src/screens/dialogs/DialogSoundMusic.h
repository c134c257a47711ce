/*
 * Declares the sound settings view, whose widget pointers are filled in by the template builder
 * before OnAwake adds listeners to them.
 */
#pragma once
#include <array>
#include <string>

#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogSoundMusic.h"

class BaseButton;
class Image;
class Slider;

// Sound settings: the music and effects switches and their volumes, applied and saved at once.
class DialogSoundMusic : public BaseDialog<IDialogSoundMusic, DialogSoundMusic> {
 public:
  static constexpr const char* TYPE_NAME = "DialogSoundMusic";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogSoundMusic", 100};

  BaseButton* btnClose = nullptr;
  BaseButton* btnMusic = nullptr;
  BaseButton* btnSound = nullptr;
  Image* iconMusic = nullptr;
  Image* iconSound = nullptr;
  // Off comes first and on second in both arrays; ShowIcons indexes them by the switch's state.
  std::array<std::string, 2> spriteMusics{"Sprites/UI/IconMusicOff", "Sprites/UI/IconMusic"};
  std::array<std::string, 2> spriteSounds{"Sprites/UI/IconSoundOff", "Sprites/UI/IconSound"};
  Slider* sliderMusic = nullptr;
  Slider* sliderSound = nullptr;

  void Prepare() override;
  // Nothing to do here: Prepare loads the values for a showing.
  void Init() override {}

 protected:
  void OnAwake() override;

 private:
  void ShowIcons();
};
