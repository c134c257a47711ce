// Renders SVGs through SDL_image (nanosvg) exactly as the game does: svgcheck HEIGHT out_dir files...
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <string.h>
int main(int argc, char** argv) {
  if (argc < 4) { fprintf(stderr, "usage: svgcheck HEIGHT OUTDIR FILES...\n"); return 2; }
  int h = atoi(argv[1]);
  SDL_Init(0); IMG_Init(IMG_INIT_PNG);
  int bad = 0;
  for (int i = 3; i < argc; ++i) {
    SDL_RWops* rw = SDL_RWFromFile(argv[i], "rb");
    // A width of 0 makes SDL_image derive it from the height, keeping the aspect ratio.
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 0, h) : NULL;
    if (rw) SDL_RWclose(rw);
    if (!s) { printf("FAIL %s %s\n", argv[i], IMG_GetError()); bad++; continue; }
    const char* base = strrchr(argv[i], '/'); base = base ? base + 1 : argv[i];
    // Drops the last four characters of the name: "gas.svg" has 7, so 3 are kept and the result is
    // "gas.png". The inputs therefore need a three-letter extension.
    char out[1024]; snprintf(out, sizeof out, "%s/%.*s.png", argv[2], (int)(strlen(base) - 4), base);
    // count opaque pixels to catch blank renders
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    long opaque = 0; Uint8* p = c->pixels;
    // Rows are stepped by pitch because they may be padded; byte 3 of an RGBA32 pixel is alpha,
    // and values up to 8 count as blank.
    for (int y = 0; y < c->h; ++y) for (int x = 0; x < c->w; ++x) if (p[y * c->pitch + x * 4 + 3] > 8) opaque++;
    printf("OK %s %dx%d cover=%.2f\n", argv[i], c->w, c->h, (double)opaque / (c->w * c->h));
    IMG_SavePNG(s, out);
    SDL_FreeSurface(c); SDL_FreeSurface(s);
  }
  return bad ? 1 : 0;
}
