// Drawing and text helpers over the platform's draw state, the per-frame drawing budgets and the
// band background.
#pragma once
#include <string>

// Sentinels for optional float arguments, compared for exact equality.
inline constexpr float kNoScaleY = -37171648.0f;
inline constexpr float kNoAlpha = 37171648.0f;

extern int DrawMax[20];    // per-frame budgets: 1 main sprites, 2 glow, 3 particles
extern int DrawCount[20];  // sprites drawn so far this frame
extern float GradR, GradG, GradB;
extern float AimGradR, AimGradG, AimGradB;

// The budgets, counters and background colours back to their load values.
void ResetDrawGlobals();

int Text(int x, int y, const std::string& text, int alignX = 0, int alignY = 0);
void SetSize(float sx, float sy = kNoScaleY);
void SetRot(float angle);
void ResetDraw();
void Blend(int mode);
void SetCol(float r, float g, float b, float alpha = kNoAlpha);
int drawimg(int image, int x, int y, int frame, int category);
int GlowImg(int image, int x, int y, int frame, int glowImage, float glowScale, float glowAlpha);
int GlowImage(int image, int x, int y, int frame, int glowImage, float glowScale, float glowAlpha);
void CLS3d(int clear);
void UseFont(int family, int size);
void AddGradient();
