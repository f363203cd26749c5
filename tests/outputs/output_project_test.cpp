#include "outputs/output_project.h"

#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>

#include "core/app_settings.h"
#include "core/content_tree.h"
#include "core/project.h"
#include "core/project_settings.h"
#include "pages/long_date.h"

namespace corvinel::outputs {
namespace {

// The settings and the tree are held by reference: building from a
// temporary must not compile, as the writer would read a dangling one.
template <typename Settings, typename Tree>
constexpr bool kBuildsFrom =
    std::is_constructible_v<OutputProject, std::filesystem::path, std::string, Settings, Tree, bool,
                            pages::LongDateSource>;

static_assert(kBuildsFrom<const core::ProjectSettings&, const core::ContentTree&>);
static_assert(!kBuildsFrom<core::ProjectSettings, const core::ContentTree&>);
static_assert(!kBuildsFrom<const core::ProjectSettings&, core::ContentTree>);
static_assert(!kBuildsFrom<core::ProjectSettings, core::ContentTree>);

template <typename Project>
concept MadeOf = requires(Project&& project) {
    OutputProject::of(std::forward<Project>(project), false, pages::LongDateSource{});
    OutputProject::withAppSettings(std::forward<Project>(project), core::AppSettings{});
};

static_assert(MadeOf<const core::Project&>);
static_assert(!MadeOf<core::Project>);

}  // namespace
}  // namespace corvinel::outputs
