#include "report/workbook_file.h"

#include "report/replace_file.h"

bool WriteWorkbookFile(const std::string& path, const std::function<void(lxw_workbook*)>& fill, std::string* error)
{
  return ReplaceFile(
      path,
      [&](const std::string& temporary, std::string* reason) {
        // Rows go straight to disk: a workbook of every reading needs no more memory than a sheet row.
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook* workbook = workbook_new_opt(temporary.c_str(), &options);
        if (!workbook) {
          *reason = "the workbook could not be created";
          return false;
        }
        fill(workbook);
        const lxw_error result = workbook_close(workbook);
        if (result != LXW_NO_ERROR)
          *reason = lxw_strerror(result);
        return result == LXW_NO_ERROR;
      },
      error);
}
