// Box model, calculations, loading and saving of the declaration window live here.
