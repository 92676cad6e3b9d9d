#include "UI/MyAnimation/NiceGirl.h"

int NiceGirl::FreshManCurrStep = 0;
