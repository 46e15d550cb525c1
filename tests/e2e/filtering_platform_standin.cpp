// A stand-in for the system's fwpuclnt.dll, for the end-to-end runs: Wine's own cannot open a
// filtering engine, so blocking without the traffic driver would never be offered. It accepts a
// session and filters and writes a line per filter added or deleted to "<its own path>.log"; the
// application id it hands out is the file name itself. Nothing is filtered.
#pragma push_macro("_WIN32_WINNT")
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#include <windows.h>
#include <fwpmu.h>
#pragma pop_macro("_WIN32_WINNT")

#include <cstdio>
#include <cwchar>

namespace {

HINSTANCE self = nullptr;
LONG nextFilter = 0;
int engineMark = 0;

void Log(const wchar_t* line) {
  wchar_t path[MAX_PATH + 8] = {};
  const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  lstrcatW(path, L".log");
  FILE* file = _wfopen(path, L"a, ccs=UTF-8");
  if (file == nullptr) return;
  std::fwprintf(file, L"%ls\n", line);
  std::fclose(file);
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

__declspec(dllexport) DWORD WINAPI FwpmEngineOpen0(const wchar_t*, UINT32, SEC_WINNT_AUTH_IDENTITY_W*,
                                                   const FWPM_SESSION0*, HANDLE* engine) {
  if (engine == nullptr) return ERROR_INVALID_PARAMETER;
  *engine = &engineMark;
  return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI FwpmEngineClose0(HANDLE engine) {
  return engine == &engineMark ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

__declspec(dllexport) DWORD WINAPI FwpmGetAppIdFromFileName0(const wchar_t* fileName, FWP_BYTE_BLOB** appId) {
  if (fileName == nullptr || appId == nullptr) return ERROR_INVALID_PARAMETER;
  const size_t bytes = (std::wcslen(fileName) + 1) * sizeof(wchar_t);
  auto* blob = static_cast<FWP_BYTE_BLOB*>(HeapAlloc(GetProcessHeap(), 0, sizeof(FWP_BYTE_BLOB) + bytes));
  if (blob == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  blob->size = static_cast<UINT32>(bytes);
  blob->data = reinterpret_cast<UINT8*>(blob + 1);
  CopyMemory(blob->data, fileName, bytes);
  *appId = blob;
  return ERROR_SUCCESS;
}

__declspec(dllexport) void WINAPI FwpmFreeMemory0(void** memory) {
  if (memory == nullptr || *memory == nullptr) return;
  HeapFree(GetProcessHeap(), 0, *memory);
  *memory = nullptr;
}

__declspec(dllexport) DWORD WINAPI FwpmFilterAdd0(HANDLE engine, const FWPM_FILTER0* filter, PSECURITY_DESCRIPTOR,
                                                  UINT64* id) {
  if (engine != &engineMark || filter == nullptr || id == nullptr) return ERROR_INVALID_PARAMETER;
  const wchar_t* application = L"?";
  for (UINT32 i = 0; i < filter->numFilterConditions; ++i) {
    const FWP_CONDITION_VALUE0& value = filter->filterCondition[i].conditionValue;
    if (value.type == FWP_BYTE_BLOB_TYPE && value.byteBlob != nullptr && value.byteBlob->size >= sizeof(wchar_t))
      application = reinterpret_cast<const wchar_t*>(value.byteBlob->data);
  }
  *id = static_cast<UINT64>(InterlockedIncrement(&nextFilter));
  wchar_t line[MAX_PATH + 64];
  _snwprintf(line, MAX_PATH + 63, L"add %llu %.*ls", static_cast<unsigned long long>(*id), MAX_PATH, application);
  line[MAX_PATH + 63] = 0;
  Log(line);
  return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI FwpmFilterDeleteById0(HANDLE engine, UINT64 id) {
  if (engine != &engineMark) return ERROR_INVALID_HANDLE;
  wchar_t line[64];
  _snwprintf(line, 63, L"delete %llu", static_cast<unsigned long long>(id));
  line[63] = 0;
  Log(line);
  return ERROR_SUCCESS;
}

}  // extern "C"
