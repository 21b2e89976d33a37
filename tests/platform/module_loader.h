// Opens and closes a module (DLL or shared object) by its file name.
#pragma once

void* openModule(const char* fileName);
void closeModule(void* module);
