// Common services shared by the three programs.
