// TnDPGerarArquivoGenerator: the process base of the files written for other programs
// (entry exports, survey files): record types filled by handlers and written in order,
// fixed width or delimited, Windows-1252 with CR LF, asking before it replaces a file.
#pragma once

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Ugeraarquivo_U.h"

#include <memory>

class TnGravadorTexto;

class TnDPGerarArquivoGenerator : public TnDMPowerParam
{
public:
    TnDPGerarArquivoGenerator();
    ~TnDPGerarArquivoGenerator() override;

    void SetDiretorioDestino(const QString& pasta) { m_pasta = pasta; }
    const QString& DiretorioDestino() const { return m_pasta; }
    // Empty = fixed width.
    void SetDelimitador(const QString& d) { m_delimitador = d; }
    const QString& Delimitador() const { return m_delimitador; }
    // A fresh writer: the record types are dropped (a new file layout follows).
    void CriarGravador();
    // AntesConfigurar, then DepoisConfigurar: subclasses declare their record types there.
    virtual void Configurar();
    virtual void AntesConfigurar() {}
    virtual void DepoisConfigurar() {}
    Ugeraarquivo::TRecords& Registros() { return m_registros; }

    // Name of the file in the destination folder.
    virtual QString GetFileNameArquivo() { return QString(); }
    QString ArquivoDestino() const;
    // Records expected (progress over a range); 0 = circular progress.
    void SetFaixaProgresso(qint64 n) { m_faixa = n; }

    // Checks the target, asks before replacing it, opens the temporary file.
    void Iniciar();
    // Every record type in order: fill handler, then next handler while it answers true.
    void Escrever();
    // Puts the file in place. A run not finished leaves the earlier file as it was.
    void Finalizar();
    qint64 RegistrosGravados() const { return m_gravados; }

private:
    void Gravar(Ugeraarquivo::TRecord& r);
    void Descartar();
    QString m_pasta;
    QString m_delimitador;
    Ugeraarquivo::TRecords m_registros;
    std::unique_ptr<TnGravadorTexto> m_gravador;
    QString m_linha;
    qint64 m_faixa = 0;
    qint64 m_gravados = 0;
    bool m_substituirTodos = false;
};
