// The Tcl bridge: each entry point is the Tcl function of the same name without the underscore.
// Only this module links Tcl, so a host that does not script never loads it.

#include <tcl.h>

#include "quarion/export.h"

extern "C" {

QUARION_EXPORT Tcl_Interp* _Tcl_CreateInterp() {
  Tcl_FindExecutable(nullptr);
  return Tcl_CreateInterp();
}

/// Unlike Tcl's own, this frees names that nobody else holds.
QUARION_EXPORT Tcl_Obj* _Tcl_ObjSetVar2(Tcl_Interp* interp, Tcl_Obj* name, Tcl_Obj* index,
                                        Tcl_Obj* value, int flags) {
  Tcl_IncrRefCount(name);
  if (index != nullptr) Tcl_IncrRefCount(index);
  Tcl_Obj* stored = Tcl_ObjSetVar2(interp, name, index, value, flags);
  Tcl_DecrRefCount(name);
  if (index != nullptr) Tcl_DecrRefCount(index);
  return stored;
}

QUARION_EXPORT void _Tcl_DeleteInterp(Tcl_Interp* interp) { Tcl_DeleteInterp(interp); }
QUARION_EXPORT int _Tcl_EvalEx(Tcl_Interp* interp, const char* script, int length, int flags) {
  return Tcl_EvalEx(interp, script, length, flags);
}
QUARION_EXPORT int _Tcl_EvalFile(Tcl_Interp* interp, const char* path) {
  return Tcl_EvalFile(interp, path);
}
QUARION_EXPORT const char* _Tcl_GetStringResult(Tcl_Interp* interp) {
  return Tcl_GetStringResult(interp);
}
QUARION_EXPORT Tcl_Obj* _Tcl_GetObjResult(Tcl_Interp* interp) { return Tcl_GetObjResult(interp); }
QUARION_EXPORT void _Tcl_ResetResult(Tcl_Interp* interp) { Tcl_ResetResult(interp); }
QUARION_EXPORT const char* _Tcl_GetVar(Tcl_Interp* interp, const char* name, int flags) {
  return Tcl_GetVar(interp, name, flags);
}
QUARION_EXPORT Tcl_Obj* _Tcl_GetVar2Ex(Tcl_Interp* interp, const char* name, const char* index,
                                       int flags) {
  return Tcl_GetVar2Ex(interp, name, index, flags);
}
QUARION_EXPORT char* _Tcl_GetString(Tcl_Obj* object) { return Tcl_GetString(object); }
QUARION_EXPORT char* _Tcl_GetStringFromObj(Tcl_Obj* object, int* length) {
  return Tcl_GetStringFromObj(object, length);
}
QUARION_EXPORT Tcl_Obj* _Tcl_NewDoubleObj(double number) { return Tcl_NewDoubleObj(number); }
QUARION_EXPORT Tcl_Obj* _Tcl_NewStringObj(const char* bytes, int length) {
  return Tcl_NewStringObj(bytes, length);
}
QUARION_EXPORT Tcl_Obj* _Tcl_NewListObj(int count, Tcl_Obj** items) {
  return Tcl_NewListObj(count, items);
}
QUARION_EXPORT int _Tcl_ListObjGetElements(Tcl_Interp* interp, Tcl_Obj* list, int* count,
                                           Tcl_Obj*** items) {
  return Tcl_ListObjGetElements(interp, list, count, items);
}
QUARION_EXPORT void _Tcl_DStringInit(Tcl_DString* text) { Tcl_DStringInit(text); }
QUARION_EXPORT int _Tcl_DStringLength(Tcl_DString* text) { return Tcl_DStringLength(text); }
QUARION_EXPORT void _Tcl_DStringFree(Tcl_DString* text) { Tcl_DStringFree(text); }
QUARION_EXPORT Tcl_UniChar* _Tcl_UtfToUniCharDString(const char* bytes, int length,
                                                     Tcl_DString* text) {
  return Tcl_UtfToUniCharDString(bytes, length, text);
}
QUARION_EXPORT int _Tcl_UniCharToUtf(int character, char* bytes) {
  return Tcl_UniCharToUtf(character, bytes);
}

}  // extern "C"
