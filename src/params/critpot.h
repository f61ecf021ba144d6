// Critical Roche potentials and the writers' potential check.
#pragma once
namespace vm {
struct App;
// Refresh of the critical potentials after an edit of q or a potential.
void UpdateCritPotentials(App& app);
// The potential check of both parameter-file writers; false (after its
// message) when the file must not be written.
bool CheckPotentials(App& app, bool dcWriter);
}  // namespace vm
