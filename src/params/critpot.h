// Critical Roche potentials and the writers' potential check.
#pragma once
namespace vm {
struct App;
// Refresh of the critical potentials after an edit of q or a potential.
void UpdateCritPotentials(App& app);
}  // namespace vm
